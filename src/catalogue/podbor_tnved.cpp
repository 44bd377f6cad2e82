/*
 * Leads the user down a tree of questions to a ten-digit customs code of heading 6403, kept in the
 * label pTNVED. The widgets themselves are the only state: each handler reads the answers, writes
 * the code reached so far, and shows or hides the questions that follow. Boxes start ticked, and
 * unticking one usually opens the next question. Handlers run on user actions only, so code that
 * changes an answer itself must also set the code or call the matching handler. Finishing passes
 * the label's text to handOver.
 */
#include "catalogue/podbor_tnved.h"

#include "widgets/form_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Used both to fill the sole list and to recognise the leather sole in LeatherSole, so the two
// cannot drift apart.
const QString kLeather = QStringLiteral("Натуральная кожа");
const QString kUnisex = QStringLiteral("Унисекс");

// The gendered rows of heading 6403 by sole (leather, other) and gender entry; the leather
// sole has no unisex code.
const char *const kGenderedCodes[4][2][4] = {
    {{"6403519100", "6403519500", "6403519900", ""}, {"6403919100", "6403919600", "6403919800", "6403919300"}},
    {{"6403511100", "6403511500", "6403511900", ""}, {"6403911100", "6403911600", "6403911800", "6403911300"}},
    {{"6403593100", "6403593500", "6403593900", ""}, {"6403993100", "6403993600", "6403993800", "6403993300"}},
    {{"6403599100", "6403599500", "6403599900", ""}, {"6403999100", "6403999600", "6403999800", "6403999300"}},
};

QString PodborCode(bool leather, const char *leatherCode, const char *otherCode)
{
    return QString::fromLatin1(leather ? leatherCode : otherCode);
}

} // namespace

TPodborTNVED::TPodborTNVED(QWidget *parent) : ActivatedDialog(parent)
{
    setObjectName(QStringLiteral("PodborTNVED"));
    setWindowTitle(QStringLiteral("Подбор ТН ВЭД по параметрам"));
    auto *column = new QVBoxLayout(this);
    // The order matters: the list index is the last index into kGenderedCodes, with 0 for
    // children, 1 for men and 2 for women. SetUnisex appends the fourth entry, index 3.
    const QStringList genders = {QStringLiteral("Детская"), QStringLiteral("Мужская"), QStringLiteral("Женская")};

    auto *upper = new QHBoxLayout;
    upper->addWidget(new QLabel(QStringLiteral("Верх: "), this));
    ui::Make(cbVerh, "cbVerh", this);
    cbVerh->addItems({QStringLiteral("Резина"), QStringLiteral("Пластмасса"), kLeather, QStringLiteral("Текстиль"),
                      QStringLiteral("Прочие материалы")});
    // Fixed on natural leather and disabled, since the codes offered here all belong to that
    // upper.
    cbVerh->setCurrentIndex(2);
    cbVerh->setEnabled(false);
    upper->addWidget(cbVerh, 1);
    column->addLayout(upper);

    // Makes the box through a reference to its member and ticks it, the same state that Reset
    // restores.
    const auto box = [this](QCheckBox *&member, const char *name, const QString &caption) {
        ui::Make(member, name, caption, this);
        member->setChecked(true);
        return member;
    };
    column->addWidget(box(ckSport, "ckSport", QStringLiteral("Спортивная обувь")));
    column->addWidget(box(ckSnow, "ckSnow", QStringLiteral("Лыжная и для сноуборда")));
    column->addWidget(box(ckPodnosok, "ckPodnosok", QStringLiteral("Защитный металлический подносок")));

    auto *sole = new QHBoxLayout;
    ui::Make(lbPodoshva, "lbPodoshva", QStringLiteral("Подошва:"), this);
    ui::Make(cbPodoshva, "cbPodoshva", this);
    cbPodoshva->addItems(
        {QStringLiteral("Резина"), QStringLiteral("Пластмасса"), kLeather, QStringLiteral("Композиционная кожа"),
         QStringLiteral("Прочее (дерево, пробка, бечевка, веревка, картон, мех, текстиль, войлок, фетр, "
                        "линолеум, волокно рафии, солома, и т.д.")});
    cbPodoshva->setCurrentIndex(2);
    sole->addWidget(lbPodoshva);
    sole->addWidget(cbPodoshva, 1);
    column->addLayout(sole);

    column->addWidget(
        box(ckSandal, "ckSandal", QStringLiteral("Сандалии?  (верх из ремешков, проходящих через подъем...)")));
    ckSandal->setToolTip(QStringLiteral("обувь с подошвой из натуральной кожи и верхом из ремешков из натуральной "
                                        "кожи, проходящих через подъем и охватывающих большой палец стопы"));
    column->addWidget(box(ckDerevo, "ckDerevo", QStringLiteral("Деревянная платформа")));
    column->addWidget(box(ckLodig, "ckLodig", QStringLiteral("Закрывает лодыжку")));
    auto *calf = new QHBoxLayout;
    calf->addWidget(box(ckIkra, "ckIkra", QStringLiteral("Закрывает часть икры")));
    ui::Make(cbPolIkra, "cbPolIkra", this);
    cbPolIkra->addItems(genders);
    calf->addWidget(cbPolIkra);
    column->addLayout(calf);
    column->addWidget(box(ckTapki, "ckTapki", QStringLiteral("Комнатная (домашняя) обувь")));
    auto *vamp = new QHBoxLayout;
    vamp->addWidget(box(ckSoyuz, "ckSoyuz", QStringLiteral("Союзка из ремешков или перфорация")));
    vamp->addWidget(box(ckKabluk, "ckKabluk", QStringLiteral("Каблук более 3 см")));
    column->addLayout(vamp);
    ui::Make(cbPolOnly, "cbPolOnly", this);
    cbPolOnly->addItems(genders);
    column->addWidget(cbPolOnly);

    ui::Make(pTNVED, "pTNVED", QString(), this);
    pTNVED->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    pTNVED->setAlignment(Qt::AlignCenter);
    column->addWidget(pTNVED);
    auto *buttons = new QHBoxLayout;
    ui::Make(sbFinish, "sbFinish", QStringLiteral("Закончить подбор"), this);
    ui::Make(sbCancel, "sbCancel", QStringLiteral("Отменить подбор"), this);
    buttons->addWidget(sbFinish);
    buttons->addWidget(sbCancel);
    column->addLayout(buttons);

    // At first only the upper, the two sport questions, the code and the buttons are visible;
    // handlers reveal the rest.
    for (QWidget *w : std::initializer_list<QWidget *>{ckPodnosok, lbPodoshva, cbPodoshva, ckSandal, ckDerevo, ckLodig,
                                                       ckIkra, cbPolIkra, ckTapki, ckSoyuz, ckKabluk, cbPolOnly})
        w->hide();

    // QCheckBox::clicked and QComboBox::activated are not emitted by setChecked or
    // setCurrentIndex, so resetting answers from a handler does not set off other handlers.
    connect(ckSport, &QCheckBox::clicked, this, &TPodborTNVED::ckSportClick);
    connect(ckSnow, &QCheckBox::clicked, this, &TPodborTNVED::ckSnowClick);
    connect(ckPodnosok, &QCheckBox::clicked, this, &TPodborTNVED::ckPodnosokClick);
    connect(cbPodoshva, qOverload<int>(&QComboBox::activated), this, &TPodborTNVED::cbPodoshvaSelect);
    connect(ckSandal, &QCheckBox::clicked, this, &TPodborTNVED::ckSandalClick);
    connect(ckDerevo, &QCheckBox::clicked, this, &TPodborTNVED::ckDerevoClick);
    // Shares the platform's handler because the code depends on both boxes together.
    connect(ckLodig, &QCheckBox::clicked, this, &TPodborTNVED::ckDerevoClick);
    connect(ckIkra, &QCheckBox::clicked, this, &TPodborTNVED::ckIkraClick);
    connect(cbPolIkra, qOverload<int>(&QComboBox::activated), this, &TPodborTNVED::ckIkraClick);
    connect(ckTapki, &QCheckBox::clicked, this, &TPodborTNVED::ckTapkiClick);
    connect(ckSoyuz, &QCheckBox::clicked, this, &TPodborTNVED::ckSoyuzClick);
    connect(ckKabluk, &QCheckBox::clicked, this, &TPodborTNVED::ckKablukClick);
    connect(cbPolOnly, qOverload<int>(&QComboBox::activated), this, &TPodborTNVED::cbPolOnlySelect);
    connect(sbFinish, &QPushButton::clicked, this, &TPodborTNVED::sbFinishClick);
    connect(sbCancel, &QPushButton::clicked, this, &QDialog::close);
}

bool TPodborTNVED::LeatherSole() const
{
    return cbPodoshva->currentText() == kLeather;
}

void TPodborTNVED::SetCode(const QString &code)
{
    pTNVED->setText(code);
}

// Picks the default by widget type: ticked for a box, first entry for a list. The blocker silences
// the widget's signals until the function returns.
void TPodborTNVED::Reset(QWidget *question)
{
    const QSignalBlocker quiet(question);
    if (auto *check = qobject_cast<QCheckBox *>(question))
        check->setChecked(true);
    else if (auto *list = qobject_cast<QComboBox *>(question))
        list->setCurrentIndex(0);
}

void TPodborTNVED::ResetHidden(QWidget *question)
{
    Reset(question);
    question->hide();
}

// Can be called repeatedly: the entry is added only if absent and removed only if present. When it
// is withdrawn, both lists go back to index 0, so no selection points at the removed entry; when
// it is offered, the current choice stays.
void TPodborTNVED::SetUnisex(bool offered)
{
    for (QComboBox *list : {cbPolIkra, cbPolOnly}) {
        const QSignalBlocker quiet(list);
        const int at = list->findText(kUnisex);
        if (offered && at < 0)
            list->addItem(kUnisex);
        if (!offered) {
            if (at >= 0)
                list->removeItem(at);
            list->setCurrentIndex(0);
        }
    }
}

// An index outside 0 to 3, such as -1 for no selection, gives an empty code. The row is not
// checked, and the callers pass 0 to 3. Row 1, gender 2 and a sole other than leather give
// 6403911800.
QString TPodborTNVED::GenderedCode(int row, int gender) const
{
    if (gender < 0 || gender > 3)
        return {};
    return QString::fromLatin1(kGenderedCodes[row][LeatherSole() ? 0 : 1][gender]);
}

// Sports shoes need only the snow question, so the later answers are reset. For other shoes the
// toe-cap question comes next; its box is ticked at that point, hence the code 6403400000.
void TPodborTNVED::ckSportClick()
{
    if (!ckSport->isChecked()) {
        ckSnow->hide();
        ckPodnosok->show();
        SetCode(QStringLiteral("6403400000"));
        return;
    }
    ckSnow->show();
    ResetHidden(ckPodnosok);
    lbPodoshva->hide();
    cbPodoshva->hide();
    ResetHidden(ckIkra);
    ResetHidden(cbPolIkra);
    ResetHidden(ckDerevo);
    ResetHidden(ckLodig);
    Reset(ckSandal);
    ResetHidden(cbPolOnly);
    ResetHidden(ckSoyuz);
    ResetHidden(ckKabluk);
    // The snow box keeps its earlier answer, so the code is worked out from it again.
    ckSnowClick();
}

void TPodborTNVED::ckSnowClick()
{
    SetCode(ckSnow->isChecked() ? QStringLiteral("6403120000") : QStringLiteral("6403190000"));
}

// A metal toe cap settles the code by itself and the questions after it are reset. Without one the
// sole decides, beginning again from leather.
void TPodborTNVED::ckPodnosokClick()
{
    if (!ckPodnosok->isChecked()) {
        SetCode(QString());
        lbPodoshva->show();
        cbPodoshva->show();
        cbPodoshva->setCurrentIndex(cbPodoshva->findText(kLeather));
        // Called by hand because setCurrentIndex does not emit activated; it also replaces the
        // code cleared above.
        cbPodoshvaSelect();
        return;
    }
    SetCode(QStringLiteral("6403400000"));
    ResetHidden(ckIkra);
    ResetHidden(cbPolIkra);
    ResetHidden(ckDerevo);
    ResetHidden(ckLodig);
    ResetHidden(ckSandal);
    ResetHidden(cbPolOnly);
    lbPodoshva->hide();
    cbPodoshva->hide();
    ResetHidden(ckSoyuz);
    ResetHidden(ckKabluk);
}

// A new sole makes the answers below it obsolete, so they return to ticked. Leather leads to the
// sandal question, while other soles go straight to platform and ankle.
void TPodborTNVED::cbPodoshvaSelect()
{
    ResetHidden(ckIkra);
    ResetHidden(cbPolIkra);
    ResetHidden(ckDerevo);
    ResetHidden(ckLodig);
    Reset(ckSandal);
    if (LeatherSole()) {
        ckSandal->show();
        SetCode(QStringLiteral("6403200000"));
        SetUnisex(false);
    } else {
        ckSandal->hide();
        ckDerevo->show();
        ckLodig->show();
        // The code for platform and ankle both ticked, as they are after the reset; ckDerevoClick
        // gives the same one for that pair.
        SetCode(QStringLiteral("6403910500"));
        SetUnisex(true);
    }
}

// Reached only with a leather sole. A sandal ends the questions; otherwise platform and ankle
// appear, both still ticked, which gives 6403510500.
void TPodborTNVED::ckSandalClick()
{
    if (ckSandal->isChecked()) {
        ResetHidden(ckLodig);
        ResetHidden(ckDerevo);
        ResetHidden(ckTapki);
        ResetHidden(cbPolOnly);
        SetCode(QStringLiteral("6403200000"));
        return;
    }
    SetCode(QStringLiteral("6403510500"));
    ckDerevo->show();
    ckLodig->show();
}

// Two boxes give four outcomes. A wooden platform settles the code with or without a covered
// ankle. Without a platform, a covered ankle leads to the calf question and an open one to the
// house-shoe question. Leather sole, platform ticked and ankle unticked gives 6403590500.
void TPodborTNVED::ckDerevoClick()
{
    const bool leather = LeatherSole();
    if (ckDerevo->isChecked()) {
        ckIkra->hide();
        cbPolIkra->hide();
        ckTapki->hide();
        SetCode(ckLodig->isChecked() ? PodborCode(leather, "6403510500", "6403910500")
                                     : PodborCode(leather, "6403590500", "6403990500"));
    } else if (ckLodig->isChecked()) {
        ckIkra->show();
        cbPolIkra->show();
        ckTapki->hide();
        SetCode(PodborCode(leather, "6403519100", "6403919100"));
    } else {
        ckIkra->hide();
        cbPolIkra->hide();
        ckTapki->show();
        SetCode(PodborCode(leather, "6403595000", "6403995000"));
    }
}

// Leather sole, calf unticked and men chosen reads row 1, column 1: 6403511500.
void TPodborTNVED::ckIkraClick()
{
    SetCode(GenderedCode(ckIkra->isChecked() ? 0 : 1, cbPolIkra->currentIndex()));
}

// House shoes end the questions. Otherwise strap vamp and heel appear, and the code is the one for
// both ticked, the same as in cbPolOnlySelect.
void TPodborTNVED::ckTapkiClick()
{
    const bool leather = LeatherSole();
    if (ckTapki->isChecked()) {
        SetCode(PodborCode(leather, "6403595000", "6403995000"));
        ResetHidden(ckSoyuz);
        ResetHidden(ckKabluk);
        return;
    }
    SetCode(PodborCode(leather, "6403591100", "6403991100"));
    ckSoyuz->show();
    ckKabluk->show();
}

// The heel matters only with a strap vamp. Without one it is hidden and gender decides, starting
// from the first entry.
void TPodborTNVED::ckSoyuzClick()
{
    if (ckSoyuz->isChecked()) {
        ckKabluk->show();
    } else {
        ckKabluk->hide();
        Reset(cbPolOnly);
        cbPolOnly->show();
    }
    cbPolOnlySelect();
}

// A high heel on a strap vamp has one code for all genders, so the gender list goes away; a low
// heel brings it back.
void TPodborTNVED::ckKablukClick()
{
    if (ckKabluk->isChecked()) {
        cbPolOnly->hide();
        SetCode(PodborCode(LeatherSole(), "6403591100", "6403991100"));
        return;
    }
    cbPolOnly->show();
    cbPolOnlySelect();
}

// Straps with a high heel skip the table. Leather sole, straps ticked, heel unticked and women
// chosen reads row 2: 6403593900. Without straps the heel box is ignored and row 3 is used.
void TPodborTNVED::cbPolOnlySelect()
{
    if (ckSoyuz->isChecked() && ckKabluk->isChecked())
        SetCode(PodborCode(LeatherSole(), "6403591100", "6403991100"));
    else
        SetCode(GenderedCode(ckSoyuz->isChecked() ? 2 : 3, cbPolOnly->currentIndex()));
}

void TPodborTNVED::sbFinishClick()
{
    // Calling an empty std::function throws, so an unset handOver is skipped and the dialog just
    // closes.
    if (handOver)
        handOver(pTNVED->text());
    close();
}

namespace nk {

// Finds the picker by the object name the constructor sets; if the two names differed, each call
// would make another. The window owns it as its parent and must not be null.
TPodborTNVED *PodborTnvedOf(QWidget *window)
{
    auto *picker = window->findChild<TPodborTNVED *>(QStringLiteral("PodborTNVED"), Qt::FindDirectChildrenOnly);
    return picker ? picker : new TPodborTNVED(window);
}

} // namespace nk
