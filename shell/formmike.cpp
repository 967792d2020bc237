/*
 * The test form sets up its designer form, retranslates it on each language change and hides
 * itself from its close button. Its other button writes a fixed pattern to a fixed path. The
 * pattern is built whole in memory by QDataStream before FileReplacement is handed the bytes, and
 * any failure reason it returns is shown as a warning.
 */
#include "formmike.h"

#include "filereplacement.h"
#include "ui_formmike.h"
#include "userprompt.h"

#include <QDataStream>

namespace {
constexpr int kPatternRows = 5;
constexpr int kPatternColumns = 10;
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_4_0; // stream version 7
} // namespace

FormMike::FormMike(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::FormMike>())
{
    ui->setupUi(this);
}

FormMike::~FormMike() = default;

void FormMike::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}

void FormMike::on_pushButton_clicked()
{
    // A fixed absolute path; writeFile reports a failure to write there as a warning box.
    writeFile(QStringLiteral("c:/aaff.txt"));
}

void FormMike::on_btnclose_clicked()
{
    hide();
}

bool FormMike::writeFile(const QString& fileName)
{
    QByteArray pattern;
    QDataStream out(&pattern, QIODevice::WriteOnly);
    // Pinning the stream version keeps the layout fixed; each qint8 goes out as one byte, row
    // before column, so 5 x 10 pairs give 100 bytes.
    out.setVersion(kStreamVersion);
    for (int row = 0; row < kPatternRows; ++row) {
        for (int column = 0; column < kPatternColumns; ++column)
            out << qint8(row) << qint8(column);
    }
    // An empty reason means the file now holds the pattern; any other text goes into the warning.
    const QString reason = FileReplacement::replace(fileName, pattern);
    if (reason.isEmpty())
        return true;
    userPrompt().message(IUserPrompt::Kind::Warning, this, tr("Write File"),
                         tr("Cannot write file %1: %2.").arg(fileName, reason));
    return false;
}
