/*
 * Tables for the settings tests, each entry tying a status byte index and a mask to the named
 * controls that bit governs, plus the full list of the device page's controls. setBits reads a
 * status through such a table and returns the controls of every set bit, in table order. The tests
 * compare that list with what the page disables. No table names byte 0, so a status's first byte
 * never affects setBits.
 */
#include "SettingsTestKit.h"

// Each entry is a status byte, a mask within it and the controls that bit locks. For example, byte
// 1 with mask 0x02 covers the boot mode combo and the microphone boxes.
QList<LockBit> deviceSetupLockBits()
{
    return {
        {1, 0x02, {"comboBox_init_effect", "spinbox_mike_max", "spinbox_mike_peq_gain"}},
        {1, 0x04, {"spinbox_effect_max", "spinbox_eff_peq_gain"}},
        {1, 0x80, {"SpinBox_surr_max", "spinbox_surr_peq_gain"}},
        {2, 0x02, {"spinbox_music_max", "spinbox_music_peq_gain", "comboBox_music_spdif_2"}},
        {2, 0x20, {"spinbox_sub_max", "spinbox_sub_peq_gain"}},
        {2, 0x80, {"spinbox_cent_max", "spinbox_cent_peq_gain"}},
        {3, 0x01, {"SpinBox_main_max", "spinbox_main_peq_gain"}},
    };
}

QStringList deviceSetupControls()
{
    QStringList all{"bleNameEdit",
                    "bleNameModifyBtn",
                    "comboBox_music_spdif",
                    "comboBox_music_line_input_select",
                    "comboBox_ptif",
                    "spinbox_music_check_threshold",
                    "spinbox_music_check_time",
                    "spinbox_mike_check_threshold",
                    "spinbox_mike_check_time",
                    "spinbox_music_init",
                    "spinbox_surround_max",
                    "checkBox_AGC_ONOFF",
                    "comboBox_att",
                    "spinbox_AGC_Attack_gain",
                    "spinbox_AGC_decay_gain",
                    "slider_agc_att",
                    "spinbox_AGC_bigsig_thre",
                    "spinbox_AGC_lowsig_thre",
                    "spinbox_AGC_nosig_thre",
                    "comboBox_sub_mode",
                    "spinbox_sub_sing",
                    "spinbox_sub_dance",
                    "comboBox_program_select",
                    "btnread"};
    // The lock groups' controls are added after the uncovered ones, group by group in table order.
    for (const LockBit& bit : deviceSetupLockBits())
        all += bit.controls;
    return all;
}

// Every entry covers a single check box, spread over status bytes 1 to 3.
QList<LockBit> systemSetupOptionBits()
{
    return {
        {1, 0x01, {"checkBox_micvol"}},   {1, 0x02, {"checkBox_2"}},        {1, 0x04, {"checkBox_3"}},
        {1, 0x08, {"checkBox_4"}},        {1, 0x10, {"checkBox_5"}},        {1, 0x20, {"checkBox_effvol"}},
        {2, 0x01, {"checkBox_musicvol"}}, {2, 0x02, {"checkBox_11"}},       {2, 0x04, {"checkBox_12"}},
        {2, 0x08, {"checkBox_mainvol"}},  {2, 0x10, {"checkBox_subvol"}},   {2, 0x20, {"checkBox_15"}},
        {2, 0x40, {"checkBox_centvol"}},  {2, 0x80, {"checkBox_17"}},       {3, 0x01, {"checkBox_7"}},
        {3, 0x02, {"checkBox_9"}},        {3, 0x04, {"checkBox_micvol_A"}}, {3, 0x08, {"checkBox_micvol_B"}},
        {3, 0x10, {"checkBox_Config"}},
    };
}

// Only bytes 1 and 2 are used: five bits in the first, four in the second.
QList<LockBit> compactLockOptionBits()
{
    return {
        {1, 0x01, {"checkBox"}},   {1, 0x02, {"checkBox_2"}}, {1, 0x04, {"checkBox_3"}},
        {1, 0x08, {"checkBox_4"}}, {1, 0x10, {"checkBox_5"}}, {2, 0x01, {"checkBox_6"}},
        {2, 0x02, {"checkBox_7"}}, {2, 0x04, {"checkBox_8"}}, {2, 0x08, {"checkBox_9"}},
    };
}

QStringList setBits(const QByteArray& status, const QList<LockBit>& bits)
{
    QStringList set;
    for (const LockBit& bit : bits) {
        // The status must reach each entry's byte. The byte is read unsigned, so mask 0x80 tests
        // the top bit and not a sign.
        if (uchar(status.at(bit.byte)) & bit.mask)
            set += bit.controls;
    }
    return set;
}
