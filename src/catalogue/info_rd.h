#pragma once
#include "widgets/activated_dialog.h"

class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The permit-document window: the reply of a check in the national system, formatted
// when the window shows, printed or saved as a text file. Made once under the main window.
class TInfoRD : public ActivatedDialog
{
    Q_OBJECT
public:
    explicit TInfoRD(QWidget *parent = nullptr);

    // Shows the reply (of a check answered with `status`) modally.
    void ShowReply(const QString &reply, int status);

    void FormShow() override;
    void SpeedButton1Click(); // "Распечатать"
    void SpeedButton2Click(); // "Сохранить"

    QTextEdit *reRd = nullptr;
    QPushButton *SpeedButton1 = nullptr;
    QPushButton *SpeedButton2 = nullptr;
    QPushButton *SpeedButton3 = nullptr; // "Закрыть"

private:
    int m_status = 200;
};

namespace nk {

// The window under the main window `window`, made at its first use.
TInfoRD *InfoRdOf(QWidget *window);

// The check of the permit document a page names ("Проверить наличия в базе ЧЗ"): a blank
// number is refused at its field, otherwise the national system is asked and its reply
// shown in the permit-document window, or its failure in a message.
void CheckPermitDocument(QWidget *window, const QComboBox *kind, QLineEdit *number, const QDateTimeEdit *date);

} // namespace nk
