// The page "Ввод в оборот" of the main window: its controls, their layout per kind of
// introduction, its settings and its check.
#include "documents/introduction_page.h"

#include "catalogue/core/group_services.h"
#include "catalogue/core/permit_table.h"
#include "catalogue/group_dispatch.h"
#include "catalogue/info_rd.h"
#include "core/oksm_countries.h"
#include "core/product_groups.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "documents/combo_fill.h"
#include "documents/core/documents_texts.h"
#include "documents/core/introduction_checks.h"
#include "documents/document_pages.h"
#include "documents/introduction_fill.h"
#include "documents/permit_grid_panel.h"
#include "pages/page_context.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/form_builder.h"
#include "widgets/form_problem.h"
#include "widgets/required_field.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ui;
using namespace documents;

namespace {

// Section of the settings file that loading and saving share; renaming it would cut users off from
// their stored choices.
const QString kEntering = QStringLiteral("Entering");
constexpr int kButtonHeight = 30;

// Lets through digits, Backspace and the characters given; with `clipboard` also the
// copy and paste characters (Ctrl+C, Ctrl+V). Keys that type nothing are not filtered.
class IntroductionKeyFilter : public QObject
{
public:
    // The parent is the edit being filtered, so the filter is destroyed together with it.
    IntroductionKeyFilter(QObject *parent, QString allowed, bool clipboard)
        : QObject(parent),
          m_allowed(std::move(allowed)),
          m_clipboard(clipboard)
    {
    }

protected:
    // Returning true swallows the key, false lets the edit handle it. Just key presses are judged,
    // so text set by code does not pass through here.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        if (key->key() == Qt::Key_Backspace || text.size() != 1)
            return false;
        const QChar c = text.at(0);
        // QChar::isDigit also accepts digits of other scripts, such as Arabic-Indic ones; the
        // limit of 128 leaves only 0 to 9.
        if (c.isDigit() && c.unicode() < 128)
            return false;
        // With Ctrl held, C arrives as character 3 and V as character 22, which is why the
        // clipboard keys are recognised by code.
        if (m_clipboard && (c.unicode() == 3 || c.unicode() == 22))
            return false;
        if (c.unicode() == 127) // Delete
            return false;
        // With "/" allowed, a slash passes and a letter is swallowed. With an empty string no
        // further character gets through.
        return !m_allowed.contains(c);
    }

private:
    QString m_allowed;
    bool m_clipboard;
};

void FilterKeys(QLineEdit *edit, const QString &allowed, bool clipboard)
{
    edit->installEventFilter(new IntroductionKeyFilter(edit, allowed, clipboard));
}

QLabel *IntroductionLabel(const QString &caption, QWidget *parent)
{
    return new QLabel(caption, parent);
}

// A caption or a control of a row.
struct RowItem {
    // Both constructors are implicit so that a braced list can mix captions and controls. A
    // control must already exist when the list is built: a null pointer would be laid out as an
    // empty caption.
    RowItem(const QString &text) : caption(text) { }
    RowItem(QWidget *control) : widget(control) { }
    QString caption;
    QWidget *widget = nullptr;
};

// Lays the items out from the left on `row`; captions become labels of `parent`.
QHBoxLayout *FillRow(QHBoxLayout *row, QWidget *parent, std::initializer_list<RowItem> items)
{
    for (const RowItem &item : items)
        row->addWidget(item.widget ? item.widget : IntroductionLabel(item.caption, parent));
    // The stretch takes the spare width, so the items stay together at the left edge.
    row->addStretch();
    return row;
}

// What the layout changes for one kind, after the reset.
struct KindLayout {
    // Points at the kind's name, which is compared as text with the chosen item. An entry
    // therefore works whatever position the kind has in a group's list.
    const QString *kind;
    QString dateCaption;
    bool dateRow = true;      // pDateVvod
    bool datePicker = true;   // its label and picker
    bool withTime = false;    // the picker also takes the time
    bool tnvedRow = true;     // the TN VED label, "?", edTnVED and cbTnvedGS
    bool tnvedGS = false;     // the state of cbTnvedGS is applied
    bool dopVvod = true;      // pDopVvod
    bool huyes = false;       // pHuyes
    bool nameTovar = false;   // pNameTovarVvod
    bool crossborder = false; // pTrans, pExport, pPD
    bool fts = false;         // pFtsVvod
    bool imp = false;         // pImp
    bool leftovers = false;   // cbAddRD and pSplitFile
    bool sendWide = false;    // the send button over the file button
    int kindWidth = 313;
};

// Built once, on the first call. An entry names only what differs from the defaults of KindLayout,
// and designated initializers must follow the order in which the fields are declared.
const QList<KindLayout> &KindLayouts()
{
    static const QList<KindLayout> layouts{
        {.kind = &kKindRussia, .dateCaption = QStringLiteral("Дата производства: "), .tnvedGS = true},
        {.kind = &kKindContract, .dateCaption = QStringLiteral("Дата производства:"), .tnvedGS = true, .huyes = true},
        {.kind = &kKindPersons,
         .dateCaption = QStringLiteral("Дата получения: "),
         .withTime = true,
         .tnvedRow = false,
         .nameTovar = true},
        {.kind = &kKindCrossborder,
         .dateCaption = QStringLiteral("Дата импорта"),
         .crossborder = true,
         .sendWide = true},
        {.kind = &kKindFts, .dateCaption = {}, .dateRow = false, .dopVvod = false, .fts = true},
        {.kind = &kKindLeftovers,
         .dateCaption = {},
         .dateRow = false,
         .dopVvod = false,
         .leftovers = true,
         .sendWide = true,
         .kindWidth = 209},
        {.kind = &kKindImport,
         .dateCaption = {},
         .datePicker = false,
         .tnvedGS = true,
         .fts = true,
         .imp = true,
         .sendWide = true},
    };
    return layouts;
}

} // namespace

// Finds the page by the object name its constructor sets, so the two strings must stay equal. The
// result is null for a null window or one without the page, and callers have to test it.
IntroductionFace *IntroductionPageOf(QWidget *window)
{
    return window ? window->findChild<IntroductionPage *>(QStringLiteral("tsIntroduse")) : nullptr;
}

// Creates the controls of every kind once, from top to bottom, and leaves it to cbVvodVidChange to
// show the ones the chosen kind needs. The kind and permit lists are filled later by ApplyGroup,
// the dates by StartUp. The context is kept by reference and must outlive the page.
IntroductionPage::IntroductionPage(PageContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("tsIntroduse"));
    auto *page = new QVBoxLayout(Scrolled(this));

    QWidget *kindRow = Panel("pVvodVid", this);
    cbVvodVid = Combo("cbVvodVid", kindRow);
    cbVvodVid->setFixedWidth(313);
    Make(cbAddRD, "cbAddRD", QStringLiteral("Добавить РД  "), kindRow);
    FillRow(Line(kindRow), kindRow, {QStringLiteral("Вид документа: "), cbVvodVid, cbAddRD});
    page->addWidget(kindRow);

    pDateVvod = Panel("pDateVvod", this);
    Make(lbDateVvod, "lbDateVvod", QStringLiteral("Дата производства: "), pDateVvod);
    DateVvod = DatePicker("DateVvod", pDateVvod);
    Make(lbTnVED, "lbTnVED", QStringLiteral("ТН ВЭД:"), pDateVvod);
    edTnVED = Edit("edTnVED", pDateVvod, QStringLiteral("Код ТН ВЭД ЕАЭС"));
    edTnVED->setMaxLength(10);
    edTnVED->setFixedWidth(110);
    btnTNVED = Tool("btnTNVED", QStringLiteral("?"), pDateVvod, QStringLiteral("Открыть справочник ТН ВЭД ЕАЭС"));
    Make(cbTnvedGS, "cbTnvedGS", pDateVvod);
    cbTnvedGS->setToolTip(QStringLiteral("Заполнять ТН ВЭД данными из карточки товара"));
    cbTnvedGS->setFixedWidth(18);
    FillRow(Line(pDateVvod), pDateVvod, {lbDateVvod, DateVvod, lbTnVED, edTnVED, btnTNVED, cbTnvedGS});
    page->addWidget(pDateVvod);

    pHuyes = Panel("pHuyes", this);
    cbHu = Combo("cbHu", pHuyes);
    cbHu->addItems({QStringLiteral("Производитель"), QStringLiteral("Собственник")});
    Make(lbHu, "lbHu", QStringLiteral("ИНН собственника"), pHuyes);
    Make(edHu, "edHu", pHuyes);
    edHu->setMaxLength(12);
    edHu->setFixedWidth(130);
    FillRow(Line(pHuyes), pHuyes, {QStringLiteral("Вводит в оборот:"), cbHu, lbHu, edHu});
    page->addWidget(pHuyes);

    pNameTovarVvod = Panel("pNameTovarVvod", this);
    auto *nameTovar = new QVBoxLayout(pNameTovarVvod);
    nameTovar->setContentsMargins(0, 0, 0, 0);
    Make(edNameTovar, "edNameTovar", pNameTovarVvod);
    nameTovar->addWidget(IntroductionLabel(QStringLiteral("Наименование товаров (не обязательно)"), pNameTovarVvod));
    nameTovar->addWidget(edNameTovar);
    page->addWidget(pNameTovarVvod);

    pPD = Panel("pPD", this);
    edPDNamber = Edit("edPDNamber", pPD, QStringLiteral("Номер первичного документа импортера"));
    edPDNamber->setFixedWidth(160);
    PDDate = DatePicker("PDDate", pPD);
    FillRow(Line(pPD), pPD, {QStringLiteral("Первичн. документ:"), edPDNamber, QStringLiteral("Дата: "), PDDate});
    page->addWidget(pPD);

    pExport = Panel("pExport", this);
    eExportInn = Edit("eExportInn", pExport, QStringLiteral("ИНН экспортера"));
    eExportInn->setFixedWidth(130);
    eNameInn = Edit("eNameInn", pExport, QStringLiteral("Наименование экспортера"));
    FillRow(Line(pExport), pExport, {QStringLiteral("ИНН:"), eExportInn, QStringLiteral("Экспортер:"), eNameInn});
    page->addWidget(pExport);

    pFtsVvod = Panel("pFtsVvod", this);
    edFTS = Edit("edFTS", pFtsVvod, QStringLiteral("Номер декларации на товары"));
    edFTS->setMaxLength(23);
    edFTS->setFixedWidth(200);
    dtFTS = DatePicker("dtFTS", pFtsVvod);
    FillRow(Line(pFtsVvod), pFtsVvod, {QStringLiteral("Декларация №: "), edFTS, QStringLiteral("Дата ДТ:"), dtFTS});
    page->addWidget(pFtsVvod);

    pImp = Panel("pImp", this);
    cbReshTamog = Combo("cbReshTamog", pImp);
    cbReshTamog->addItems(
        {QStringLiteral("10: Выпуск товаров разрешен"), QStringLiteral("11: Выпуск товаров при условии оплаты пошлины"),
         QStringLiteral("12: Выпуск товаров с особенностями ст.121"),
         QStringLiteral("13: Выпуск товаров с особенностями ст.122"),
         QStringLiteral("14: Выпуск товаров с особенностями ст.123"), QStringLiteral("20: Условный выпуск товаров")});
    edKodTo = Edit("edKodTo", pImp, QStringLiteral("Код таможенного органа, выдавшего решение (8 цифр)"));
    edKodTo->setMaxLength(8);
    edKodTo->setFixedWidth(90);
    FillRow(Line(pImp), pImp, {QStringLiteral("Решение таможни: "), cbReshTamog, edKodTo});
    page->addWidget(pImp);

    // Holds the permit, customs and exporter country panels, so hiding it hides all three at once.
    // Each of them keeps its own visibility for the moment the container is shown again.
    pDopVvod = Panel("pDopVvod", this);
    auto *dop = new QVBoxLayout(pDopVvod);
    dop->setContentsMargins(0, 0, 0, 0);

    pSertVvod = Panel("pSertVvod", pDopVvod);
    auto *sert = new QVBoxLayout(pSertVvod);
    sert->setContentsMargins(0, 0, 0, 0);
    Make(sbSertGS, "sbSertGS", QStringLiteral("Заполнение из карточек"), pSertVvod);
    sbSertGS->setToolTip(QStringLiteral("Заполнять разрешительный документ данными из карточки товароов"));
    sert->addWidget(sbSertGS);
    Make(lbSertKind, "lbSertKind", QStringLiteral("Вид документа:"), pSertVvod);
    cbSertSootv = Combo("cbSertSootv", pSertVvod);
    // A widget takes one layout and pSertVvod already has its vertical one, so the row is made
    // without a widget and nested into it.
    sert->addLayout(FillRow(Line(nullptr), pSertVvod, {lbSertKind, cbSertSootv}));
    Make(lbSertNumber, "lbSertNumber", QStringLiteral("Номер документа:"), pSertVvod);
    edSertSootv = Edit("edSertSootv", pSertVvod, QStringLiteral("Номер разрешительного документа"));
    edSertSootv->setFixedWidth(185);
    sbRdInfo = Tool("sbRdInfo", QStringLiteral("?"), pSertVvod, QStringLiteral("Проверить наличия в базе ЧЗ"));
    Make(lbSertDate, "lbSertDate", QStringLiteral("Дата:"), pSertVvod);
    DateSertSootv = DatePicker("DateSertSootv", pSertVvod);
    sert->addLayout(
        FillRow(Line(nullptr), pSertVvod, {lbSertNumber, edSertSootv, sbRdInfo, lbSertDate, DateSertSootv}));
    dop->addWidget(pSertVvod);

    pCustomProd = Panel("pCustomProd", pDopVvod);
    auto *custom = new QVBoxLayout(pCustomProd);
    custom->setContentsMargins(0, 0, 0, 0);
    edCustom = Edit("edCustom", pCustomProd, QStringLiteral("Номер таможенной декларации на товары"));
    edCustom->setMaxLength(23);
    edCustom->setFixedWidth(200);
    dtCustom = DatePicker("dtCustom", pCustomProd);
    custom->addLayout(FillRow(Line(nullptr), pCustomProd,
                              {QStringLiteral("Декларация №: "), edCustom, QStringLiteral("Дата ДТ:"), dtCustom}));
    ACcbCountry = Combo("ACcbCountry", pCustomProd, true);
    ACcbCountry->addItems(OksmCountryItems());
    ACcbCountry->setMaxVisibleItems(10);
    // Typed text does not become a new item, so the list keeps just the OKSM countries.
    ACcbCountry->setInsertPolicy(QComboBox::NoInsert);
    // The popup offers each item that contains the typed text anywhere, so a word from the middle
    // of a country's name finds it too. The completer exists because the box is editable.
    ACcbCountry->completer()->setCompletionMode(QCompleter::PopupCompletion);
    ACcbCountry->completer()->setFilterMode(Qt::MatchContains);
    // Starts without a country, so the check sees an empty text until the user picks or types one.
    ACcbCountry->setCurrentIndex(-1);
    ACcbCountry->setMinimumWidth(360);
    custom->addLayout(FillRow(Line(nullptr), pCustomProd, {QStringLiteral("Страна производства: "), ACcbCountry}));
    dop->addWidget(pCustomProd);

    pTrans = Panel("pTrans", pDopVvod);
    cbTrans = Combo("cbTrans", pTrans);
    cbTrans->addItems({QStringLiteral("Белоруссия"), QStringLiteral("Киргизия"), QStringLiteral("Казахстан"),
                       QStringLiteral("Армения")});
    FillRow(Line(pTrans), pTrans, {QStringLiteral("Страна экспортер:"), cbTrans});
    dop->addWidget(pTrans);
    page->addWidget(pDopVvod);
    // Sits right below pDopVvod and takes its place when a fill from the cards leaves a GTIN
    // without a permit document.
    pTabGtin = new PermitGridPanel(this, &m_ctx);
    page->addWidget(pTabGtin);
    // Closing the grid returns to typing the permit by hand. setChecked does not emit clicked, so
    // the handler is called directly; otherwise the permit fields would stay hidden under a
    // cleared tick.
    connect(pTabGtin, &PermitGridPanel::closed, this, [this] {
        pDopVvod->show();
        sbSertGS->setChecked(false);
        sbSertGSClick();
    });

    pSplitFile = Panel("pSplitFile", this);
    Make(cbSplitFile, "cbSplitFile", QStringLiteral("Разделять документ на части по"), pSplitFile);
    Make(edSplitFile, "edSplitFile", QStringLiteral("5000"), pSplitFile);
    // Six characters allow parts of up to 999999 codes. The field stays disabled until cbSplitFile
    // is ticked.
    edSplitFile->setMaxLength(6);
    edSplitFile->setFixedWidth(70);
    edSplitFile->setEnabled(false);
    FillRow(Line(pSplitFile), pSplitFile, {cbSplitFile, edSplitFile, QStringLiteral("кодов")});
    page->addWidget(pSplitFile);

    // The buttons keep their places by hand: the send button may lie over the file button.
    pButtons = Panel("pButtons", this);
    pButtons->setFixedSize(440, kButtonHeight);
    btnVvodOborotXML = Button("btnVvodOborotXML", QStringLiteral("Создать файл для ввода в оборот"), pButtons);
    btnVvodOborotXML->setGeometry(0, 0, 255, kButtonHeight);
    btnVvodOborotXML->setFixedWidth(255);
    btnGisSendVvod = Button("btnGisSendVvod", QStringLiteral("Отправить в ГИС МТ"), pButtons);
    PlaceSendButton(false);
    // Stays hidden until ApplyToken gets a token that permits work with codes.
    btnGisSendVvod->hide();
    page->addWidget(pButtons);
    sbOpisOstGIS = Button("sbOpisOstGIS", QStringLiteral("Отправить в ГИС МТ"), this);
    sbOpisOstGIS->setToolTip(QStringLiteral("Описание остатков"));
    // The description of leftovers is sent outside this program: the button is never shown,
    // so no click of it does nothing.
    sbOpisOstGIS->hide();
    page->addWidget(sbOpisOstGIS);
    page->addStretch();

    // Neither this list nor edNameDoc is put into a layout or shown here. ApplyGroup still fills
    // the list together with cbSertSootv.
    cbVidSert = Combo("cbVidSert", this);
    cbVidSert->hide();
    Make(edNameDoc, "edNameDoc", this);
    edNameDoc->hide();

    // Declaration numbers need the slash besides digits. The TN VED code and the part size take
    // digits only, and there the copy and paste keys are swallowed as well.
    FilterKeys(edFTS, QStringLiteral("/"), true);
    FilterKeys(edCustom, QStringLiteral("/"), true);
    FilterKeys(edHu, QString(), true);
    FilterKeys(edTnVED, QString(), false);
    FilterKeys(edSplitFile, QString(), false);
    // The country is typed in capitals, as the list writes it.
    connect(ACcbCountry->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &text) {
        const QString upper = text.toUpper();
        // Text already in capitals is left alone, because setText would drop the undo history and
        // move the cursor for nothing.
        if (upper == text)
            return;
        QLineEdit *edit = ACcbCountry->lineEdit();
        // setText puts the cursor at the end, so its place is kept for typing in the middle of a
        // name. It does not emit textEdited, so the handler is not entered again.
        const int cursor = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(cursor);
    });

    connect(btnGisSendVvod, &QPushButton::clicked, this, &IntroductionPage::btnGisSendVvodClick);
    connect(btnVvodOborotXML, &QPushButton::clicked, this, &IntroductionPage::btnVvodOborotXMLClick);
    // The signals activated, clicked and textEdited come from the user only. Code that sets a
    // list, tick or text itself must call the matching handler when the layout should follow, as
    // LoadIntroductionSettings does after choosing the kind.
    connect(cbVvodVid, qOverload<int>(&QComboBox::activated), this, [this] { cbVvodVidChange(); });
    connect(cbAddRD, &QCheckBox::clicked, this, [this] { cbAddRDClick(); });
    connect(cbSertSootv, qOverload<int>(&QComboBox::activated), this, [this] { cbSertSootvSelect(); });
    connect(cbHu, qOverload<int>(&QComboBox::activated), this, [this] { cbHuChange(); });
    connect(edHu, &QLineEdit::textEdited, this, [this] { edHuChange(); });
    connect(sbRdInfo, &QToolButton::clicked, this,
            [this] { nk::CheckPermitDocument(m_ctx.Window(), cbSertSootv, edSertSootv, DateSertSootv); });
    connect(btnTNVED, &QToolButton::clicked, this, [this] { nk::ShowGroupReference(m_ctx.GroupCaption()); });
    connect(cbTnvedGS, &QCheckBox::clicked, this, [this] { cbTnvedGSClick(); });
    connect(sbSertGS, &QCheckBox::clicked, this, [this] { sbSertGSClick(); });
    connect(cbSplitFile, &QCheckBox::clicked, this, [this] { cbSplitFileClick(); });
    // Comes when Enter is pressed or the field loses the focus, so the date is taken from a
    // finished number and not at each key.
    connect(edFTS, &QLineEdit::editingFinished, this, [this] { edFTSExit(); });
    connect(edCustom, &QLineEdit::editingFinished, this, [this] { edCustomExit(); });
}

// Narrow, the button spans 254 to 436 beside the file button; wide, it spans 2 to 438 and covers
// it. Both fit the 440 pixels of the panel. raise() puts it on top, so in the wide place it is the
// one that gets the clicks.
void IntroductionPage::PlaceSendButton(bool wide)
{
    btnGisSendVvod->setGeometry(wide ? 2 : 254, 0, wide ? 436 : 182, kButtonHeight);
    btnGisSendVvod->raise();
}

// First resets the page to a common layout, then applies the entry of the chosen kind, and last
// the rule of the product group. Without the reset, panels of the previous kind would stay, since
// entries do not hide everything they leave out. A kind without an entry keeps the reset layout.
void IntroductionPage::cbVvodVidChange()
{
    for (QWidget *w : std::initializer_list<QWidget *>{pDopVvod, pSertVvod, pDateVvod, lbDateVvod, DateVvod, lbTnVED,
                                                       btnTNVED, edTnVED, cbTnvedGS})
        w->show();
    for (QWidget *w : std::initializer_list<QWidget *>{pFtsVvod, pHuyes, pPD, pTrans, pExport, pNameTovarVvod, pImp,
                                                       pCustomProd, cbAddRD, pSplitFile})
        w->hide();
    PlaceSendButton(false);
    cbVvodVid->setFixedWidth(313);
    // Takes the time of day away again after a kind that showed it.
    DateVvod->setDisplayFormat(kDateFormat);

    const QString kind = cbVvodVid->currentText();
    for (const KindLayout &l : KindLayouts()) {
        if (*l.kind != kind)
            continue;
        lbDateVvod->setText(l.dateCaption);
        pDateVvod->setVisible(l.dateRow);
        lbDateVvod->setVisible(l.datePicker);
        DateVvod->setVisible(l.datePicker);
        if (l.withTime)
            DateVvod->setDisplayFormat(kDateFormat + QStringLiteral(" hh:mm:ss"));
        for (QWidget *w : std::initializer_list<QWidget *>{lbTnVED, btnTNVED, edTnVED, cbTnvedGS})
            w->setVisible(l.tnvedRow);
        // Must follow the loop above, which has just shown the code field and its button: with the
        // tick set, the handler hides them again.
        if (l.tnvedGS)
            cbTnvedGSClick();
        pDopVvod->setVisible(l.dopVvod);
        pHuyes->setVisible(l.huyes);
        pNameTovarVvod->setVisible(l.nameTovar);
        for (QWidget *w : {pTrans, pExport, pPD})
            w->setVisible(l.crossborder);
        pFtsVvod->setVisible(l.fts);
        pImp->setVisible(l.imp);
        // pDopVvod is hidden for this kind, so pCustomProd, though shown here, appears only once
        // cbAddRD opens the container.
        if (l.leftovers) {
            // Ticking "Добавить РД" brings the permit document and the declaration back.
            cbAddRD->setChecked(false);
            cbAddRD->show();
            pCustomProd->show();
            pSplitFile->show();
        }
        PlaceSendButton(l.sendWide);
        cbVvodVid->setFixedWidth(l.kindWidth);
    }

    // Runs after the kind's layout so that it has the last word on pSertVvod. The cleared number
    // also matters for saving: SaveIntroductionSettings skips an empty one, so a permit stored
    // under another group is not lost.
    if (GroupRulesOf(ProductGroup).introductionWithoutPermit) {
        pSertVvod->hide();
        sbSertGS->setChecked(false);
        edSertSootv->clear();
    }

    m_ctx.RefreshControls();
}

void IntroductionPage::cbAddRDClick()
{
    pDopVvod->setVisible(cbAddRD->isChecked());
}

// The certificate is recognised by its text because ApplyGroup appends it only for some groups.
// When the date is hidden, the number field grows from 185 to 297 pixels into the freed space.
void IntroductionPage::cbSertSootvSelect()
{
    const bool registration = cbSertSootv->currentText() == kStateRegistration;
    lbSertDate->setVisible(!registration);
    DateSertSootv->setVisible(!registration);
    edSertSootv->setFixedWidth(registration ? 297 : 185);
}

// The field asks for the other party: a participant who is the producer (index 0) enters the
// owner's INN, and an owner enters the producer's.
void IntroductionPage::cbHuChange()
{
    lbHu->setText(cbHu->currentIndex() == 0 ? QStringLiteral("ИНН собственника") : QStringLiteral("ИНН производителя"));
}

// Called at each edit by the user, so a half-typed INN stays marked until CheckINN accepts it. A
// number loaded from the settings does not come through here.
void IntroductionPage::edHuChange()
{
    const bool wrong = !CheckINN(edHu->text());
    PaintRequired(edHu, wrong);
    if (wrong)
        edHu->setFocus();
}

// With the tick set, the code is to come from the cards, so the field and its reference button go
// and the box widens from 18 to 144 pixels for its caption. The handler reads the tick itself, so
// callers set it beforehand.
void IntroductionPage::cbTnvedGSClick()
{
    const bool cards = cbTnvedGS->isChecked();
    btnTNVED->setVisible(!cards);
    edTnVED->setVisible(!cards);
    cbTnvedGS->setText(cards ? QStringLiteral("Заполнение из карточек") : QString());
    cbTnvedGS->setFixedWidth(cards ? 144 : 18);
}

// Swaps the manual permit fields for the fill from the cards and back. The fields are shown first
// and the date hidden afterwards if need be; in the other order the loop would bring the date
// back.
void IntroductionPage::sbSertGSClick()
{
    const bool cards = sbSertGS->isChecked();
    for (QWidget *w : std::initializer_list<QWidget *>{lbSertKind, lbSertNumber, lbSertDate, cbSertSootv, edSertSootv,
                                                       DateSertSootv, sbRdInfo})
        w->setVisible(!cards);
    // A state registration certificate has no date even when the fields come back.
    if (!cards)
        cbSertSootvSelect();
}

void IntroductionPage::cbSplitFileClick()
{
    edSplitFile->setEnabled(cbSplitFile->isChecked());
}

// The date is derived from the declaration number. When none can be read from it, the picker keeps
// its value, so a date chosen by hand survives an unfinished number.
void IntroductionPage::edFTSExit()
{
    if (const auto date = DeclarationDate(edFTS->text()))
        dtFTS->setDate(*date);
}

void IntroductionPage::edCustomExit()
{
    if (const auto date = DeclarationDate(edCustom->text()))
        dtCustom->setDate(*date);
}

// Restores the kind first, because cbVvodVidChange rearranges the page and may clear the permit
// number; fields filled earlier could be lost. The lists must already hold the group's items,
// otherwise stored choices are not found.
void IntroductionPage::LoadIntroductionSettings()
{
    TIniFile ini(SettingsFileName());
    const QString kind = ini.ReadString(kEntering, QStringLiteral("VidS"), QString());
    int index = 0;
    // The stored name wins over the stored index, since the same index can mean another kind in
    // another group's list. A name the list lacks gives -1 from findText, which becomes 0, the
    // first kind.
    if (!kind.isEmpty())
        index = std::max(0, cbVvodVid->findText(kind, Qt::MatchExactly));
    else
        index = ini.ReadInteger(kEntering, QStringLiteral("VidVvod"), 0);
    // An index stored under a longer list falls back to the first kind: 5 in a list of three items
    // becomes 0.
    cbVvodVid->setCurrentIndex(index >= 0 && index < cbVvodVid->count() ? index : 0);
    cbVvodVidChange();

    edTnVED->setText(ini.ReadString(kEntering, QStringLiteral("TNVED"), QString()));
    edHu->setText(ini.ReadString(kEntering, QStringLiteral("INN_Contract"), QString()));
    const int owner = ini.ReadInteger(kEntering, QStringLiteral("Tip_Contract"), 0);
    cbHu->setCurrentIndex(owner >= 0 && owner < cbHu->count() ? owner : 0);
    // Setting the index does not run cbHuChange, so the caption is restored from its own key.
    lbHu->setText(ini.ReadString(kEntering, QStringLiteral("Name_Contract"), QStringLiteral("ИНН собственника")));
    // A group without permit documents keeps none typed.
    if (!GroupRulesOf(ProductGroup).introductionWithoutPermit) {
        const int permit = ini.ReadInteger(kEntering, QStringLiteral("Sert_T"), 1);
        // An index out of range leaves the selection as it is. This also covers an empty list,
        // where the count is 0 and no index fits.
        if (permit >= 0 && permit < cbSertSootv->count())
            cbSertSootv->setCurrentIndex(permit);
        cbSertSootvSelect();
        edSertSootv->setText(ini.ReadString(kEntering, QStringLiteral("Sert_N"), QString()));
        const QString permitDate = ini.ReadString(kEntering, QStringLiteral("Sert_D"), QString());
        // Without a stored date the picker is not touched; a stored text that does not parse as
        // kDateFormat gives today's date.
        if (!permitDate.isEmpty()) {
            const QDate date = QDate::fromString(permitDate, kDateFormat);
            DateSertSootv->setDate(date.isValid() ? date : Today());
        }
    }
    if (cbVvodVid->currentText() == kKindCrossborder) {
        const int country = ini.ReadInteger(kEntering, QStringLiteral("Country_Cross"), 0);
        cbTrans->setCurrentIndex(country >= 0 && country < cbTrans->count() ? country : 0);
        eExportInn->setText(ini.ReadString(kEntering, QStringLiteral("INN_Cross"), QString()));
        eNameInn->setText(ini.ReadString(kEntering, QStringLiteral("Name_Cross"), QString()));
    }
}

// Counterpart of LoadIntroductionSettings: keys and their types must match in both. The kind is
// written as index and as name, because loading uses the index only when the name is empty.
void IntroductionPage::SaveIntroductionSettings()
{
    TIniFile ini(SettingsFileName());
    ini.WriteInteger(kEntering, QStringLiteral("VidVvod"), cbVvodVid->currentIndex());
    ini.WriteString(kEntering, QStringLiteral("VidS"), cbVvodVid->currentText());
    ini.WriteString(kEntering, QStringLiteral("TNVED"), edTnVED->text());
    ini.WriteString(kEntering, QStringLiteral("INN_Contract"), edHu->text());
    ini.WriteString(kEntering, QStringLiteral("Name_Contract"), lbHu->text());
    ini.WriteInteger(kEntering, QStringLiteral("Tip_Contract"), cbHu->currentIndex());
    // An empty number leaves the three stored permit values as they were, so the last permit is
    // offered again next time.
    if (!edSertSootv->text().isEmpty()) {
        ini.WriteString(kEntering, QStringLiteral("Sert_N"), edSertSootv->text());
        ini.WriteString(kEntering, QStringLiteral("Sert_D"), DateSertSootv->date().toString(kDateFormat));
        ini.WriteInteger(kEntering, QStringLiteral("Sert_T"), cbSertSootv->currentIndex());
    }
    // The exporter's fields are written only for the kind that shows them; under another kind
    // their empty texts would erase the stored ones.
    if (cbVvodVid->currentText() == kKindCrossborder) {
        ini.WriteString(kEntering, QStringLiteral("INN_Cross"), eExportInn->text());
        ini.WriteString(kEntering, QStringLiteral("Name_Cross"), eNameInn->text());
        ini.WriteInteger(kEntering, QStringLiteral("Country_Cross"), cbTrans->currentIndex());
    }
}

// Takes a snapshot of the controls so that the rules can work on plain values. Texts go in as
// typed, and the check answers with flags when a field is to be trimmed.
IntroductionCheckParams IntroductionPage::CheckParams() const
{
    IntroductionCheckParams p;
    p.kind = cbVvodVid->currentText();
    p.inn = m_ctx.Inn();
    p.owner = cbHu->currentIndex();
    p.otherInn = edHu->text();
    p.primaryDocument = edPDNamber->text();
    p.exporterInn = eExportInn->text();
    p.exporterName = eNameInn->text();
    p.declaration = edFTS->text();
    p.split = cbSplitFile->isChecked();
    p.splitSize = edSplitFile->text();
    p.country = ACcbCountry->currentText();
    p.customDeclaration = edCustom->text();
    p.tnved = edTnVED->text();
    p.tnvedFromCards = cbTnvedGS->isChecked();
    p.permitsFromCards = sbSertGS->isChecked();
    // Looked up with the code trimmed, so blanks around a known code do not make it count as
    // missing from the group's reference.
    p.tnvedInReference = nk::FindInGroupTree(m_ctx.GroupCaption(), edTnVED->text().trimmed());
    return p;
}

// Returns true only if the document may be made. A Stop problem ends the check with a message, any
// other problem is a question the user must accept, and the accepted fill from the cards has to
// succeed too.
bool IntroductionPage::CheckIntroductionPage()
{
    // The qualifier is needed: inside the class the plain name means this method, not the function
    // that holds the rules.
    const IntroductionCheck check = documents::CheckIntroductionPage(CheckParams());
    // Done before the problem is looked at, so the field is trimmed even when the check then
    // fails.
    if (check.trimTnved)
        edTnVED->setText(edTnVED->text().trimmed());
    if (check.problem && check.problem->kind == FormProblem::Kind::Stop) {
        // The check names the control by its object name, searched through the whole window. If
        // none is found, clearing and painting are skipped and the message is still shown.
        QWidget *field = window()->findChild<QWidget *>(check.problem->control);
        if (auto *edit = qobject_cast<QLineEdit *>(field); edit && check.emptyControl)
            edit->clear();
        if (field && check.paint)
            PaintColor(field, kRequiredColor);
        ShowFormProblem(window(), check.problem);
        return false;
    }
    if (check.problem) {
        // Every answer but OK, including closing the dialog with Cancel, leaves the page
        // unaccepted and skips the fill.
        if (CurrentDialogs().AskDialog(check.problem->message, MsgDlgType::Warning, mbOK | mbCancel) != mrOk)
            return false;
        if (check.fillFromCards && !FillFromCards())
            return false;
    }
    if (check.trimPermit)
        edSertSootv->setText(edSertSootv->text().trimmed());
    return true;
}

bool IntroductionPage::FillFromCards()
{
    return FillIntroductionFromCards(m_ctx, *pTabGtin, pDopVvod, sbSertGS->isChecked());
}

// Rebuilds the lists for a product group: domestic production comes first, then a kind for each
// letter of the profile. A null group leaves just the basic items. The settings are loaded last
// because they pick from these lists.
void IntroductionPage::ApplyGroup(const GroupProfile *group)
{
    FillCombo(cbVvodVid, {documents::kKindRussia}, 0);
    pSertVvod->show();
    for (QComboBox *box : {cbSertSootv, cbVidSert})
        FillCombo(box, documents::kPermitKinds, 1);
    if (group) {
        for (QChar letter : group->introductionKinds)
            cbVvodVid->addItem(IntroductionKindName(letter));
        if (group->permitPlus)
            for (QComboBox *box : {cbSertSootv, cbVidSert})
                box->addItem(documents::kStateRegistration);
        // Must come after the additions above, or the registration certificate would be put back
        // into the emptied list. cbVidSert keeps its items.
        if (group->bioCorrection)
            cbSertSootv->clear();
    }
    // The stored choices pick from the group's lists.
    LoadIntroductionSettings();
}

// Without a token the document can only go to a file, so the file button grows from 255 to 431
// pixels into the place of the hidden send button. A token without the right to codes gets the
// same widths, but the fill from the cards is only disabled and its tick stays.
void IntroductionPage::ApplyToken(const TokenView &token)
{
    if (!token.held) {
        btnGisSendVvod->hide();
        btnVvodOborotXML->setFixedWidth(431);
        sbSertGS->setChecked(false);
        sbSertGS->setEnabled(false);
        return;
    }
    btnGisSendVvod->setVisible(token.codes);
    btnVvodOborotXML->setFixedWidth(token.codes ? 255 : 431);
    sbSertGS->setEnabled(token.codes);
}

// Both the file and the fill from the cards work on the code table, so without codes the button is
// disabled and the tick is cleared and hidden.
void IntroductionPage::ApplyControls(const TableState &table)
{
    btnVvodOborotXML->setEnabled(table.codes);
    if (!table.codes)
        sbSertGS->setChecked(false);
    sbSertGS->setVisible(table.codes);
}

// Hands out one object twice: as the shell's page by return value and under its own type through
// `named`. The parent widget owns it, so neither pointer is to be deleted by the caller.
ShellPage *MakeIntroductionPage(PageContext &context, QWidget *parent, IntroductionPage *&named)
{
    named = new IntroductionPage(context, parent);
    return named;
}

// Gives all five pickers the same moment. It also overwrites DateSertSootv, so a stored permit
// date survives only if LoadIntroductionSettings runs afterwards.
void IntroductionPage::StartUp(const QDateTime &now)
{
    PaintRequired(edNameDoc, true);
    for (QDateTimeEdit *d : {dtFTS, DateVvod, DateSertSootv, PDDate, dtCustom})
        d->setDateTime(now);
}
