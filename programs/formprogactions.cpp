// Save Mode, Load Mode and the erase operations of the program manager page.
#include "dialoginputstr.h"
#include "formprog.h"
#include "logcategories.h"
#include "programprompts.h"

#include "IDEVICE.h"
#include "refreshcmd.h"
#include "topmolt.h"
#include "userprompt.h"

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>

namespace {

using statustext::Wording;

// A store is tried twice at 1500 ms each, plus the time the requests before it take.
constexpr int kStoreReplyLimitMs = 12000;
constexpr int kStoreReplyPollMs = 20;
// The store command carries the first 15 bytes of the name: the processor's names stay empty.
constexpr int kStoreNameBytes = 20;
constexpr int kHighestProgram = 15;

using programprompts::kTips;
constexpr Wording kSaveSuccess{"Save Success", "保存成功"};
constexpr Wording kSaveFail{"Save Fail, please retry.", "保存失败，请重试"};
constexpr Wording kRecallLabel{"Recall Program...", "调取模式..."};
constexpr Wording kRecallTitle{"Recall", "调取"};
constexpr Wording kDelete{"Delete", "删除"};
constexpr Wording kDeleteOne{"Do you Delete this program?", "你想删除程式?"};
constexpr Wording kDeleteAll{"Delete All program?", "删除全部程式?"};
constexpr Wording kDeletingAll{"Delete All program.", "删除全部程式。"};
constexpr Wording kYes{"Yes", "是"};
constexpr Wording kNo{"No", "否"};

using views::device;

QString text(const Wording& wording)
{
    return statustext::inLanguage(wording, device()->GetLanguage());
}

// The page's yes/no warning, worded in the device's language.
bool confirmed(QWidget* page, const Wording& question)
{
    return userPrompt().warningChoice(page, text(kDelete), text(question), text(kYes), text(kNo));
}

} // namespace

void FormProg::on_btn_save_clicked()
{
    if (!device()->getConnected())
        return;
    const uchar prog = selectedProgram();
    qCDebug(lcPrograms) << "progList current index: " << prog;

    bool confirm = false;
    {
        DialogInputStr dialog;
        if (prog >= 1 && prog <= kUserPrograms)
            dialog.SET_STR(programName(prog - 1, language.language()));
        dialog.exec();
        confirm = dialog.flag == DialogInputStr::kConfirmed;
    }
    if (!confirm)
        return;

    storeReply = -1;
    device()->Send_CMD_PROG_STORE(prog, QByteArray(kStoreNameBytes, '\0'));
    device()->Set_delaytime(100);
    const bool stored = waitForStoreReply();
    // Input is let through again before the box opens: the blocked window would swallow the
    // clicks on its button.
    device()->Set_delaytime(0);
    programprompts::show(IUserPrompt::Kind::Information, kTips, stored ? kSaveSuccess : kSaveFail,
                         device()->GetLanguage());
}

bool FormProg::waitForStoreReply()
{
    QElapsedTimer clock;
    clock.start();
    // A wait the window's close abandoned ends the loop: it would spin out the limit.
    while (storeReply < 0 && clock.elapsed() < kStoreReplyLimitMs && CTOPMOLT::sleep(kStoreReplyPollMs)) {
    }
    return storeReply == 1;
}

void FormProg::on_btn_loadMode_clicked()
{
    reload_program();
}

bool FormProg::reload_program()
{
    if (!device()->getConnected())
        return true;
    isLoadProg = true;
    const uchar prog = selectedProgram();
    device()->Set_delaytime(100);
    QApplication::setOverrideCursor(Qt::BusyCursor);

    startProgress(kRecallLabel, kRecallTitle);
    progress.setValue(5);
    device()->Send_CMD_PROG_RECALL(prog);
    progress.setValue(10);
    CTOPMOLT::sleep(200);
    CTOPMOLT::sleep(10);
    CTOPMOLT::sleep(5);
    progress.setValue(40);
    // The tool bar reads the new current program, nested here, and the pages reload it.
    device()->notifyRefresh(refresh::CMD_SWITCH_MODE, 0, 0);
    for (int value = 53; value <= 95; value += 3) {
        progress.setValue(value);
        CTOPMOLT::sleep(50);
    }
    progress.setValue(100);

    QApplication::restoreOverrideCursor();
    device()->Set_delaytime(0);
    return true;
}

void FormProg::on_btn_deleta_a_clicked()
{
    if (!device()->getConnected())
        return;
    const uchar prog = selectedProgram();
    if (!confirmed(this, kDeleteOne))
        return;
    device()->Send_CMD_PROG_ERASE(prog);
    device()->Send_CMD_PROG_GET_NAME(prog);
}

void FormProg::on_btn_delete_all_clicked()
{
    if (!device()->getConnected())
        return;
    if (confirmed(this, kDeleteAll)) {
        startProgress(kDeletingAll, kDelete);
        progress.setValue(0);
        device()->Set_delaytime(100);
        for (int prog = 1; prog <= kHighestProgram; ++prog) {
            progress.setValue(3 * prog);
            device()->Send_CMD_PROG_ERASE(prog);
            CTOPMOLT::sleep(200);
            device()->Send_CMD_PROG_GET_NAME(prog);
            progwidget->selectRow(prog - 1); // rows past the table leave the selection alone
            CTOPMOLT::sleep(200);
        }
        progress.setValue(100);
        progwidget->selectRow(0);
    }
    device()->Set_delaytime(0);
}
