#pragma once
#include "widgets/activated_dialog.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// "Подбор ТН ВЭД по параметрам": question after question about a shoe with a natural-leather
// upper, each answer showing the code reached so far. Made once; its answers and the questions
// shown stay from one opening to the next. "Закончить подбор" hands the code shown (perhaps
// empty) to whoever set the hand-over, then closes; "Отменить подбор" only closes.
class TPodborTNVED : public ActivatedDialog
{
    Q_OBJECT
public:
    explicit TPodborTNVED(QWidget *parent = nullptr);

    // Where "Закончить подбор" puts the code (the footwear card form's TN VED field).
    std::function<void(const QString &code)> handOver;

    void ckSportClick();
    void ckSnowClick();
    void ckPodnosokClick();
    void cbPodoshvaSelect();
    void ckSandalClick();
    void ckDerevoClick(); // the platform and the ankle alike
    void ckIkraClick();   // the calf and its gender alike
    void ckTapkiClick();
    void ckSoyuzClick();
    void ckKablukClick();
    void cbPolOnlySelect();
    void sbFinishClick();

    QComboBox *cbVerh = nullptr;
    QCheckBox *ckSport = nullptr;
    QCheckBox *ckSnow = nullptr;
    QCheckBox *ckPodnosok = nullptr;
    QLabel *lbPodoshva = nullptr;
    QComboBox *cbPodoshva = nullptr;
    QCheckBox *ckSandal = nullptr;
    QCheckBox *ckDerevo = nullptr;
    QCheckBox *ckLodig = nullptr;
    QCheckBox *ckIkra = nullptr;
    QComboBox *cbPolIkra = nullptr;
    QCheckBox *ckTapki = nullptr;
    QCheckBox *ckSoyuz = nullptr;
    QCheckBox *ckKabluk = nullptr;
    QComboBox *cbPolOnly = nullptr;
    QLabel *pTNVED = nullptr;
    QPushButton *sbFinish = nullptr; // "Закончить подбор"
    QPushButton *sbCancel = nullptr; // "Отменить подбор"

private:
    bool LeatherSole() const;
    void SetCode(const QString &code);
    // Ticked (a gender list: "Детская") and hidden, without its reaction.
    void ResetHidden(QWidget *question);
    void Reset(QWidget *question);
    void SetUnisex(bool offered);
    // The code of a gendered row (0 calf, 1 ankle only, 2 strap vamp, 3 no strap vamp).
    QString GenderedCode(int row, int gender) const;
};

namespace nk {
// The picker under the main window `window`, made at its first use and kept.
TPodborTNVED *PodborTnvedOf(QWidget *window);
} // namespace nk
