#pragma once

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class DialogAbout;
}

// The about box: model name, program version and the notice line.
class DialogAbout : public QDialog
{
    Q_OBJECT

public:
    explicit DialogAbout(QWidget* parent = nullptr);
    ~DialogAbout() override;

    // Button captions in the language given (0 English, anything else Chinese).
    void language_run(unsigned char language);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_btn_help_clicked();
    void on_btn_about_ok_clicked();

private:
    void showTitleAndVersion();
    void showButtonCaptions();

    std::unique_ptr<Ui::DialogAbout> ui;
    const uchar builtLanguage;          // the title and the version line speak it
    std::optional<uchar> buttonLanguage; // the buttons', once given
};
