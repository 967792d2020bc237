#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks for a program name of up to 16 characters. The caller runs it and reads progName()
// when it was accepted.
class CDialogInput : public QDialog
{
    Q_OBJECT

public:
    explicit CDialogInput(QWidget* parent = nullptr);

    QString progName() const;
    void setProgName(const QString& name);

private slots:
    void onProgNameEdited(const QString& text);

private:
    QLineEdit* edtProgName;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};
