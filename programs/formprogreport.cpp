// The parameter report of the program manager page: the selected program as read from the
// processor, written as a tab-separated text file.
#include "formprog.h"
#include "filereplacement.h"
#include "parameterreport.h"
#include "programprompts.h"

#include "IDEVICE.h"
#include "topmolt.h"
#include "userprompt.h"

#include <QTextStream>

#include <algorithm>

namespace {

using statustext::Wording;

constexpr Wording kOfflineTitle{"Save", "保存"};
constexpr Wording kOffline{"Please use this function in online mode.", "在连机状态下，才能使用此功能."};
constexpr Wording kReportFilter{"Effect txt File (*.txt);;Effect Excel File(*.xls)",
                                "参数文本文件 (*.txt);;参数Excel文件(*.xls)"};
constexpr Wording kReadTitle{"Read", "读参数"};
constexpr Wording kReadError{"Read error.", "读参数出错"};
const QString kLineEnd = QStringLiteral("\r\n");

using views::device;

void warn(const Wording& title, const Wording& text)
{
    programprompts::show(IUserPrompt::Kind::Warning, title, text, device()->GetLanguage());
}

} // namespace

void FormProg::on_btn_outtext_clicked()
{
    if (!device()->getConnected()) {
        warn(kOfflineTitle, kOffline);
        return;
    }
    const QString fileName = userPrompt().saveFileName(
        this, QString(), QString(), statustext::inLanguage(kReportFilter, device()->GetLanguage()));
    if (fileName.isEmpty())
        return;

    // Nothing reaches the chosen file until the whole report is written: a failed read or
    // write leaves whatever the file held.
    FileReplacement file(fileName);
    if (!file.begin()) {
        programprompts::cannotWrite(fileName, file.reason());
        return;
    }

    const uchar prog = selectedProgram();
    set_read_flag(prog);
    bool complete = false;
    if (device()->getConnected()) {
        read_single_program(prog);
        CTOPMOLT::sleep(200);
        complete = test_read_flag(prog);
    }
    if (!complete) {
        warn(kReadTitle, kReadError);
        return;
    }
    set_read_flag(prog);
    _struct_zt_data record;
    std::copy_n(read_prog.begin() + prog * kProgImageSize, kProgImageSize, record.data);

    QByteArray report;
    QTextStream out(&report); // the locale's codec, line ends written as they are
    out << parameterreport::header() << kLineEnd;
    for (const QString& line : parameterreport::lines(record))
        out << line << kLineEnd;
    out << kLineEnd;
    out.flush();
    save(file, report);
    CTOPMOLT::sleep(500);
}
