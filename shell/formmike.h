#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class FormMike;
}

// A small test form: three knobs, a table and a button that writes a fixed test file.
class FormMike : public QWidget
{
    Q_OBJECT

public:
    explicit FormMike(QWidget* parent = nullptr);
    ~FormMike() override;

    // Writes the test pattern: for rows 0 to 4 and columns 0 to 9 the pair (row, column) as
    // two signed bytes, 100 bytes in all. A failure is shown and gives false; the file then
    // keeps what it held before.
    bool writeFile(const QString& fileName);

    std::unique_ptr<Ui::FormMike> ui;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void on_pushButton_clicked();
    void on_btnclose_clicked();
};
