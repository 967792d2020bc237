#include "SettingsTestKit.h"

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
    for (const LockBit& bit : deviceSetupLockBits())
        all += bit.controls;
    return all;
}
