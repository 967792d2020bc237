#pragma once

#include <QDialog>
#include <QPixmap>

#include <array>

class QLabel;
class QPushButton;

// A fixed-size message box: a text beside one of four icons, and a Close button.
class CDialogMessage : public QDialog
{
    Q_OBJECT

public:
    enum Type { Information = 0, Success = 1, Alert = 2, Error = 3 };
    static constexpr int kTypeCount = 4;

    explicit CDialogMessage(QWidget* parent = nullptr);

    void setText(const QString& text);
    // The icon drawn: a type 0 to 3; any other draws none.
    void setType(int type);
    // Replaces the icon of a type 0 to 3 with the picture at path; other types are ignored.
    void setIcon(int type, const QString& path);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static bool isIconType(int type);

    int msgType = Information;
    QLabel* lblText;
    QPushButton* btnOk;
    QPushButton* btnClose;
    std::array<QPixmap, kTypeCount> icons;
};
