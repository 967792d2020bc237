#pragma once

// Refresh command numbers: the first argument of notifyRefresh. A reply raises its own
// command byte (the replies to 0x01 and 0x05 raise CMD_SEARCH, the reply to 0x10 raises
// CMD_SET_LOCK); the events of the pages, the image and the link use 0 and 192 to 255.
// They live in their own namespace because several share a name with a command byte of a
// different value.
namespace refresh {

inline constexpr int cmd_refresh_all = 0;
inline constexpr int CMD_SEARCH = 1;
inline constexpr int CMD_CONNECT = 2;
inline constexpr int CMD_DISCONNECT = 3;
inline constexpr int CMD_REED_ONLINE_FLAG = 5;
inline constexpr int CMD_SET_LOCK = 17;
inline constexpr int CMD_SET_LOGO = 18;
inline constexpr int CMD_READ_LEVEL = 20;
inline constexpr int CMD_SET_BLT_NAME = 21;
inline constexpr int CMD_READ_BLT_NAME = 22;
inline constexpr int CMD_SET_EQ_PARA = 33;
inline constexpr int cmd_disp_eq_all = 34;
inline constexpr int CMD_READ_IN_MIC_FBC_PARA = 65;
inline constexpr int cmd_link_info = 192;
inline constexpr int cmd_gain_lov = 193;
inline constexpr int CMD_DEVICE_DATA = 194;
inline constexpr int cmd_yinchan_data = 195;
inline constexpr int CMD_CFG_PARA_READ = 211;
inline constexpr int CMD_IRDA_PARA_READ = 213;
inline constexpr int CMD_EXT_COMM_PARA_READ = 215;
inline constexpr int CMD_READ_AUX_DATA = 219;
inline constexpr int cmd_setOutChannel = 224;
inline constexpr int CMD_DISP_DATA = 225;
inline constexpr int CMD_MAX_VALUE = 226;
inline constexpr int CMD_ERROR_VALUE = 227;
inline constexpr int CMD_MENU_DISP = 228;
inline constexpr int cmd_setOutEQ = 229;
inline constexpr int cmd_setOutHPFFreq = 230;
inline constexpr int cmd_setOutHPFSlope = 231;
inline constexpr int cmd_setOutLPFFreq = 232;
inline constexpr int cmd_setOutLPFSlope = 233;
inline constexpr int cmd_surround_mode_init = 234;
inline constexpr int cmd_surround_mode = 235;
inline constexpr int cmd_disp_cur = 236;
inline constexpr int cmd_surround_mode6 = 237;
inline constexpr int cmd_surround_mode3 = 238;
inline constexpr int cmd_surround_mode4 = 239;
inline constexpr int CMD_PROG_WRITE = 240;
inline constexpr int CMD_PROG_READ = 241;
inline constexpr int CMD_PROG_STORE = 242; // arg1 1: the store was acknowledged, 0: it failed
inline constexpr int CMD_PROG_GET_NAME = 246;
inline constexpr int CMD_DISP_RECALL_DATA = 247;
inline constexpr int CMD_SWITCH_MODE = 248;
inline constexpr int cmd_disLP_data = 249;
inline constexpr int cmd_disHP_data = 250;
inline constexpr int cmd_disMode = 251;
inline constexpr int cmd_copydis = 252;
inline constexpr int CMD_COM_READ_FAIL = 254;
inline constexpr int UI_UPDATE_EQ_INDEX = 254; // the same number carries a receive failure and a band selection
inline constexpr int CMD_COM_SEND_FAIL = 255;

} // namespace refresh
