// The outgoing-УПД window: its controls, the modes of its showing handler and the header.
#include "edo/edo_out_form.h"

#include "codes/code_table.h"
#include "connection/core/suz_text.h"
#include "connection/national_system.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "core/sign_state.h"
#include "documents/document_faces.h"
#include "edo/core/counterparty_calls.h"
#include "edo/core/edo_load.h"
#include "edo/core/price_reader.h"
#include "edo/core/upd_columns.h"
#include "edo/core/upd_texts.h"
#include "edo/edit_table_edo_form.h"
#include "edo/edo_out_modes.h"
#include "edo/message_form.h"
#include "pages/page_context.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "services/web_request.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <optional>

using namespace ui;

namespace {

// cbFormatSFChange compares the text of cbVidDoc with this, so it must match an entry of
// upd::DocumentKinds() letter for letter. If that entry is reworded alone, the comparison quietly
// turns false and no turnover kind is preselected for 5.03.
const QString kSecondKind = QStringLiteral("Первичный документ");

// For captions nothing refers to later: they get no member and no object name. The parent given
// here is only provisional when the caption goes into OutRow, which moves it to the row's panel.
QLabel *OutCaption(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

// A row of controls on a panel of its own, captions in between as given.
QWidget *OutRow(QWidget *parent, std::initializer_list<QWidget *> controls, bool stretch = true)
{
    auto *row = new QWidget(parent);
    QHBoxLayout *line = Line(row);
    for (QWidget *c : controls) {
        // The control may have been made with the window or a group as parent. A control hidden
        // explicitly before this call stays hidden through the move, so hidden fields can sit in a
        // visible row without leaving a gap.
        c->setParent(row);
        line->addWidget(c);
    }
    // Without the stretch the controls share the full width, which the name and address rows use
    // to let their edit fields grow with the window.
    if (stretch)
        line->addStretch(1);
    return row;
}

// Hidden controls kept for the code that fills and reads them.
void HideAll(std::initializer_list<QWidget *> controls)
{
    for (QWidget *c : controls)
        c->hide();
}

// The codes of all goods lines (column 10); none when a line's count is no number.
std::optional<int> CodeTotal(const StringGrid &grid)
{
    // Row 0 holds the titles, so counting starts at 1, and a grid without goods rows gives 0.
    // Counts "2" and "3" give 5, while "2" and an empty cell give no total at all, because toInt
    // fails on empty text. Callers decide what to do then: keep the old total or show 0.
    int total = 0;
    for (int row = 1; row < grid.RowCount(); ++row) {
        bool ok = false;
        total += grid.Cells(upd::kCodes, row).trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return total;
}

// Why an EDO lite request got no document.
QString ContentFailure(const WebReply &reply)
{
    // Status 0 is taken as no HTTP answer at all. The other text carries the server's code, so
    // call this only for a reply already known to have failed.
    if (reply.status == 0)
        return QStringLiteral("Сервер ЭДО лайт не доступен или отсутствует интернет");
    return QStringLiteral("Не удалось получить документ из ЭДО лайт. Код ответа сервера: %1").arg(reply.status);
}

} // namespace

// The header sets the control pointers to null and they are filled here from top to bottom.
// Anything that uses a control, such as a row, a connect or a direct handler call, must therefore
// come after the line that makes it.
TEDO_OutForm::TEDO_OutForm(PageContext &context, QWidget *parent) : QDialog(parent), m_ctx(context)
{
    setObjectName(QStringLiteral("TEDO_OutForm"));
    setWindowTitle(QStringLiteral("УПД на отгрузку по ЭДО"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto *layout = new QVBoxLayout(this);

    // Mode and status, and the boxes the openers set.
    Make(edEDO_id, "edEDO_id", this);
    Make(edEdoStatus, "edEdoStatus", this);
    edEdoStatus->setReadOnly(true);
    Make(cbNameWB, "cbNameWB", this);
    Make(cbOsu, "cbOsu", this);
    Make(cbMono, "cbMono", this);
    HideAll({edEDO_id, cbNameWB, cbOsu, cbMono});

    // Header.
    Make(edNamberSF, "edNamberSF", this);
    dpDateSF = DatePicker("dpDateSF", this);
    cbVidDoc = Combo("cbVidDoc", this);
    cbVidDoc->addItems(upd::DocumentKinds());
    cbOborot = Combo("cbOborot", this);
    cbOborot->setMinimumContentsLength(24);
    cbFormatSF = Combo("cbFormatSF", this);
    cbFormatSF->addItems({QStringLiteral("5.01"), QStringLiteral("5.03")});
    // Index 1 is "5.03". The combo starts disabled, and a double click on Label21, caught in
    // eventFilter, is what unlocks it.
    cbFormatSF->setCurrentIndex(1);
    cbFormatSF->setEnabled(false);
    cbFormatSF->setToolTip(QStringLiteral("Формат 5.01 устаревший, действует до 1 апреля 2025"));
    Make(Label21, "Label21", QStringLiteral("Формат:"), this);
    // QLabel has no double-click signal, so the window watches the label's events itself.
    Label21->installEventFilter(this);
    Make(edVersUPD, "edVersUPD", this);
    edVersUPD->hide();
    layout->addWidget(
        OutRow(this, {OutCaption(QStringLiteral("№"), this), edNamberSF, OutCaption(QStringLiteral("от"), this),
                      dpDateSF, cbVidDoc, OutCaption(QStringLiteral("Вид оборота: "), this), cbOborot, Label21,
                      cbFormatSF, edVersUPD, edEdoStatus, edEDO_id, cbNameWB, cbOsu, cbMono}));

    // The parties: one group each, the hidden parts of a name and an address kept in it.
    struct Party {
        const char *title;
        // These are references to the window's own pointer members, which are still null when the
        // table below is built. Make assigns through them, so the loop fills the members
        // themselves and not copies.
        QLineEdit *&inn, *&kpp;
        QLabel *&kppLabel;
        QToolButton *&info;
        QPushButton *&idButton;
        QLineEdit *&edo;
        QLabel *&status;
        QLineEdit *&name, *&address;
        QCheckBox *&addressAsLine;
        QLabel *&geo;
        QLineEdit *&surname, *&firstName, *&patronymic, *&country, *&index, *&regionCode, *&region, *&area, *&city,
            *&settlement, *&street, *&house, *&block, *&flat;
        // Object names in the order of the fields above: 0 to 10 for the controls from inn to geo,
        // 11 to 24 for the fourteen hidden name and address parts. The loop below reads them by
        // these fixed positions.
        const char *names[25];
    };
    // The initialisers are positional. Many neighbours share the type QLineEdit, so two swapped
    // entries would still compile and would quietly exchange, say, the street and the house. A new
    // field needs its place in the struct, in both parties and in the names.
    const Party parties[] = {
        {"Продавец ИНН: ",
         edSellerINN,
         edSellerKPP,
         lbSellerKPP,
         bbInfoSeller,
         sbIdEdo,
         edEdo,
         lbStatus,
         edSeller,
         edSellerAdres,
         MyAdrStr,
         lbGeo,
         edSurname,
         edName,
         edPatronymic,
         edCountry,
         edIndex,
         edRegionKod,
         edRegion,
         edRayon,
         edGorod,
         edPunkt,
         edUlica,
         edDom,
         edKorp,
         edKvart,
         {"edSellerINN", "edSellerKPP",   "lbSellerKPP", "bbInfoSeller", "sbIdEdo",   "edEdo",   "lbStatus",
          "edSeller",    "edSellerAdres", "MyAdrStr",    "lbGeo",        "edSurname", "edName",  "edPatronymic",
          "edCountry",   "edIndex",       "edRegionKod", "edRegion",     "edRayon",   "edGorod", "edPunkt",
          "edUlica",     "edDom",         "edKorp",      "edKvart"}},
        {"Покупатель ИНН: ",
         edClientINN,
         edClientKPP,
         lbClientKPP,
         bbInfoClient,
         sbIdEdoB,
         edEdoB,
         lbStatusB,
         edClient,
         edClientAdres,
         KlientAdrStr,
         lbGeoB,
         edSurnameB,
         edNameB,
         edPatronymicB,
         edCountryB,
         edIndexB,
         edRegionKodB,
         edRegionB,
         edRayonB,
         edGorodB,
         edPunktB,
         edUlicaB,
         edDomB,
         edKorpB,
         edKvartB,
         {"edClientINN", "edClientKPP",   "lbClientKPP",  "bbInfoClient", "sbIdEdoB",   "edEdoB",   "lbStatusB",
          "edClient",    "edClientAdres", "KlientAdrStr", "lbGeoB",       "edSurnameB", "edNameB",  "edPatronymicB",
          "edCountryB",  "edIndexB",      "edRegionKodB", "edRegionB",    "edRayonB",   "edGorodB", "edPunktB",
          "edUlicaB",    "edDomB",        "edKorpB",      "edKvartB"}},
    };
    for (const Party &p : parties) {
        auto *group = new QGroupBox(this);
        auto *box = new QVBoxLayout(group);
        Make(p.inn, p.names[0], group);
        // An INN has 12 digits for a person or sole proprietor and 10 for a company, so the limit
        // fits the longer form.
        p.inn->setMaxLength(12);
        Make(p.kpp, p.names[1], group);
        p.kpp->setMaxLength(9);
        Make(p.kppLabel, p.names[2], QStringLiteral("КПП: "), group);
        p.info = Tool(p.names[3], QStringLiteral("..."), group, QStringLiteral("Заполнить информацию по ИНН"));
        // The address of a reference is the address of the member it stands for, so this
        // comparison tells the seller's entry from the buyer's. Only the seller's button gets a
        // hint.
        p.idButton =
            Button(p.names[4], QStringLiteral("Идентификатор ЭДО:"), group,
                   &p.inn == &edSellerINN ? QStringLiteral("Запросить идентификатор ЭДО лайт продавца") : QString());
        Make(p.edo, p.names[5], group);
        p.edo->setMinimumWidth(280);
        Make(p.status, p.names[6], group);
        Make(p.name, p.names[7], group);
        Make(p.address, p.names[8], group);
        Make(p.addressAsLine, p.names[9], group);
        p.addressAsLine->setToolTip(QStringLiteral("Адрес в УПД будет указан строкой"));
        Make(p.geo, p.names[10], QStringLiteral("Карта"), group);
        p.geo->setToolTip(QStringLiteral("Посмотреть расположение на карте"));
        box->addWidget(OutRow(group, {OutCaption(QString::fromUtf8(p.title), group), p.inn, p.kppLabel, p.kpp, p.info,
                                      p.idButton, p.edo, p.status}));
        auto *nameRow = OutRow(group, {OutCaption(QStringLiteral("Наименование: "), group), p.name}, false);
        box->addWidget(nameRow);
        box->addWidget(
            OutRow(group, {OutCaption(QStringLiteral("Адрес: "), group), p.address, p.addressAsLine, p.geo}, false));
        // The order has to follow names[11] onwards: i = 0 pairs surname with names[11], i = 13
        // pairs flat with names[24].
        QLineEdit **hidden[] = {&p.surname, &p.firstName, &p.patronymic, &p.country, &p.index, &p.regionCode, &p.region,
                                &p.area,    &p.city,      &p.settlement, &p.street,  &p.house, &p.block,      &p.flat};
        for (int i = 0; i < 14; ++i) {
            Make(*hidden[i], p.names[11 + i], group);
            (*hidden[i])->hide();
        }
        layout->addWidget(group);
    }
    // The marketplace buyer's EDO operator.
    rgW = Make<QGroupBox>("rgW", this);
    {
        QHBoxLayout *line = Line(rgW);
        const QString items[] = {QStringLiteral("Контур (Диадок)"), QStringLiteral("Тензор (СБИС)"),
                                 QStringLiteral("Произвольно")};
        // The index goes into the object name, giving rgW0, rgW1 and rgW2, and matches the
        // operator numbers that RgWIndex and SetRgWIndex use. Radio buttons with the same parent
        // exclude one another, so no button group is needed.
        for (int i = 0; i < 3; ++i)
            line->addWidget(Make<QRadioButton>(QStringLiteral("rgW%1").arg(i).toLatin1().constData(), items[i], rgW));
    }
    rgW->hide();
    layout->addWidget(rgW);
    Make(edOGRN, "edOGRN", this);
    Make(gbIP, "gbIP", this);
    HideAll({edOGRN, gbIP});
    edCountry->setText(QStringLiteral("РОССИЯ"));
    edCountryB->setText(QStringLiteral("РОССИЯ"));

    // Basis of transfer.
    pOsnovan = Panel("pOsnovan", this);
    Make(edNamedok, "edNamedok", QStringLiteral("Акт приемки товара"), pOsnovan);
    Make(edNamberdok, "edNamberdok", pOsnovan);
    edNamberdok->setMaxLength(9);
    dtpDateDok = DatePicker("dtpDateDok", pOsnovan);
    dtpDateDok->setDateTime(QDateTime::currentDateTime());
    cbReasonVib = Combo("cbReasonVib", pOsnovan);
    cbReasonVib->addItems(upd::WithdrawalReasons());
    cbReasonVib->setCurrentIndex(0);
    Make(lbReasonVib, "lbReasonVib", QStringLiteral("Причина выбытия:"), pOsnovan);
    {
        QHBoxLayout *line = Line(pOsnovan);
        for (QWidget *w : std::initializer_list<QWidget *>{OutCaption(QStringLiteral("Основание передачи:"), pOsnovan),
                                                           OutCaption(QStringLiteral("Документ:"), pOsnovan), edNamedok,
                                                           OutCaption(QStringLiteral(" № "), pOsnovan), edNamberdok,
                                                           OutCaption(QStringLiteral("от "), pOsnovan), dtpDateDok,
                                                           lbReasonVib, cbReasonVib})
            line->addWidget(w);
        line->addStretch(1);
    }
    layout->addWidget(pOsnovan);

    // The hidden parts of the 5.03 file id, the signer the signer dialog fills and the
    // GUID of the last document built.
    for (auto [member, name] :
         std::initializer_list<std::pair<QLineEdit **, const char *>>{{&edSurnameFile, "edSurnameFile"},
                                                                      {&edNameFile, "edNameFile"},
                                                                      {&edPatronymicFile, "edPatronymicFile"},
                                                                      {&edNameUpdFile, "edNameUpdFile"},
                                                                      {&edEdoBFile, "edEdoBFile"},
                                                                      {&edEdoFile, "edEdoFile"},
                                                                      {&edDateEdoFile, "edDateEdoFile"},
                                                                      {&edUidEdoFile, "edUidEdoFile"},
                                                                      {&edPriznakEdoFile, "edPriznakEdoFile"},
                                                                      {&edSurnameP, "edSurnameP"},
                                                                      {&edNameP, "edNameP"},
                                                                      {&edPatronymicP, "edPatronymicP"},
                                                                      {&edPost, "edPost"},
                                                                      {&edGuid, "edGuid"}}) {
        // The list holds the addresses of the members because Make has to assign them. These
        // fields enter no layout, so if one were shown it would lie over the window's top left
        // corner.
        Make(*member, name, this);
        (*member)->hide();
    }

    // Goods grid and its VAT-rate editor.
    Make(sgEDO, "sgEDO", this);
    sgEDO->SetColCount(upd::kColumnCount);
    // One title row and one empty goods line. Code that walks the goods starts at row 1 for this
    // reason.
    sgEDO->SetRowCount(2);
    sgEDO->SetFixedRows(1);
    sgEDO->SetFixedCols(0);
    cbNDS = Combo("cbNDS", this);
    cbNDS->hide();
    layout->addWidget(sgEDO, 1);
    pmEDO = Make<QMenu>("pmEDO", this);
    N1 = ui::MenuItem("N1", QStringLiteral("Редактировать"), pmEDO);
    connect(N1, &QAction::triggered, this, &TEDO_OutForm::N1Click);
    sgEDO->SetPopupMenu(pmEDO);

    // Totals.
    for (QLineEdit **e : {&edSummAll, &edSummNDS, &edSummNoNds, &edPos, &edKM}) {
        *e = new QLineEdit(this);
        (*e)->setReadOnly(true);
    }
    edSummAll->setObjectName(QStringLiteral("edSummAll"));
    edSummNDS->setObjectName(QStringLiteral("edSummNDS"));
    edSummNoNds->setObjectName(QStringLiteral("edSummNoNds"));
    edPos->setObjectName(QStringLiteral("edPos"));
    edKM->setObjectName(QStringLiteral("edKM"));
    // Hidden but still placed in the totals row, so the sum without VAT has a field to be written
    // to and read from.
    edSummNoNds->hide();
    layout->addWidget(OutRow(this, {OutCaption(QStringLiteral("Сумма документа с НДС: "), this), edSummAll,
                                    OutCaption(QStringLiteral("Сумма НДС: "), this), edSummNDS, edSummNoNds,
                                    OutCaption(QStringLiteral("Позиций в документе:"), this), edPos,
                                    OutCaption(QStringLiteral("Кодов маркировки в документе: "), this), edKM}));

    // Buttons.
    sbSignOUT = Button("sbSignOUT", QStringLiteral("Подписать УПД"), this);
    sbSaveDoc = Button("sbSaveDoc", QStringLiteral("Сохранить УПД в xml"), this);
    pPdf = Panel("pPdf", this);
    sbViewPdf = Button("sbViewPdf", QStringLiteral("Просмотр pdf"), pPdf);
    Line(pPdf)->addWidget(sbViewPdf);
    pSkan = Panel("pSkan", this);
    sbSkanEDO = Button("sbSkanEDO", QStringLiteral("Просмотр кодов"), pSkan);
    cbVidEDO = Combo("cbVidEDO", pSkan);
    cbVidEDO->addItems({QStringLiteral("Документ"), QStringLiteral("Позиция")});
    cbVidEDO->setCurrentIndex(0);
    {
        QHBoxLayout *line = Line(pSkan);
        line->addWidget(sbSkanEDO);
        line->addWidget(cbVidEDO);
    }
    pPrice = Panel("pPrice", this);
    sbPrice = Tool("sbPrice", QStringLiteral("Цены"), pPrice, QStringLiteral("Загрузка цен из  файла"));
    Line(pPrice)->addWidget(sbPrice);
    SpeedButton1 = Button("SpeedButton1", QStringLiteral("Закрыть"), this);
    auto *buttons = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{sbSignOUT, sbSaveDoc, pPdf, pSkan, pPrice})
        buttons->addWidget(w);
    buttons->addStretch(1);
    buttons->addWidget(SpeedButton1);
    layout->addLayout(buttons);

    // The activated signal comes only from a choice made by the user. Code that sets the index or
    // refills the list does not run these handlers and has to call them itself where their effect
    // is wanted.
    connect(cbVidDoc, &QComboBox::activated, this, [this] { cbVidDocChange(); });
    connect(cbFormatSF, &QComboBox::activated, this, [this] { cbFormatSFChange(); });
    connect(sbPrice, &QToolButton::clicked, this, &TEDO_OutForm::sbPriceClick);
    connect(sbSkanEDO, &QPushButton::clicked, this, &TEDO_OutForm::sbSkanEDOClick);
    connect(sbSaveDoc, &QPushButton::clicked, this, &TEDO_OutForm::sbSaveDocClick);
    // Sending to EDO lite and the printed form.
    connect(sbSignOUT, &QPushButton::clicked, this, &TEDO_OutForm::sbSignOUTClick);
    connect(sbViewPdf, &QPushButton::clicked, this, &TEDO_OutForm::sbViewPdfClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::close);
    // Gives cbOborot its first list and edVersUPD its first value, since the preset index above
    // raised no activated signal. It reads the text of cbVidDoc, so that combo must be filled
    // before.
    cbFormatSFChange();
    ConnectPartyHandlers();
    ConnectModeHandlers();
    MarkBadQuantities();
    // The goods grid's editing, VAT combo, clicks and sort by name.
    ConnectGridHandlers();
    // Comes after the fields received their starting values, so setting those cannot count as a
    // change by the user.
    WatchUserEdits();
    // The window has no default button: Enter in a field presses none of them.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    resize(1100, 760);
}

TEDO_OutForm::~TEDO_OutForm()
{
    // Hidden while the members live: a cell editor still open hands its text in to them now.
    hide();
}

void TEDO_OutForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The platform showing it again (restored from the task bar) neither reloads nor re-arranges it.
    if (event->spontaneous())
        return;
    // The order matters. FormActivate arranges the window for the mode, FormShow then loads and
    // may show or enable controls again, and ArrangeLoadedDocument restores what the loading
    // undid. DocumentKept comes last, so that filling the fields does not leave the document
    // marked as changed.
    FormActivate();
    FormShow();
    ArrangeLoadedDocument();
    DocumentKept();
}

// The filter only watches: the event goes on to the base class in either case. Each double click
// flips the state, so a second one locks the format again, and the format chosen in between stays.
bool TEDO_OutForm::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on "Формат:" lets the format be chosen after all.
    if (watched == Label21 && event->type() == QEvent::MouseButtonDblClick)
        cbFormatSF->setEnabled(!cbFormatSF->isEnabled());
    return QDialog::eventFilter(watched, event);
}

void TEDO_OutForm::CloseLater()
{
    // The load methods call this while showEvent is still running, when the window is not yet
    // fully shown. A zero timer waits for the event loop, and with this window as its context it
    // does not fire once the window is destroyed.
    QTimer::singleShot(0, this, &QDialog::reject);
}

void TEDO_OutForm::SetDocumentFieldsEnabled(bool enabled)
{
    // Covers the edit fields and the dates only. Combos, check boxes and the party buttons keep
    // their state, so a caller locking a whole document has to deal with those separately.
    for (QWidget *w : std::initializer_list<QWidget *>{dpDateSF, edNamberSF, edEdo, edEdoB, edSellerINN, edSellerKPP,
                                                       edSeller, edSellerAdres, edClientINN, edClientKPP, edClient,
                                                       edClientAdres, edNamedok, edNamberdok, dtpDateDok})
        w->setEnabled(enabled);
}

ShipmentFace *TEDO_OutForm::Shipment() const
{
    return ShipmentPageOf(m_ctx.Window());
}

QString TEDO_OutForm::ParticipantInn() const
{
    return m_ctx.Inn().trimmed();
}

// The text of edEDO_id decides the source: empty builds a new document from the code table, an XML
// mode reads SignData, and any other text is taken as the id of an EDO lite document. Two modes
// are handled first and return early, because they work on the rows already in the grid and
// ClearTabEDO_OUT would lose them.
void TEDO_OutForm::FormShow()
{
    const QString mode = edEDO_id->text();
    // Must stay ahead of edKM->clear(): RemoveRejectedCodes can end without writing a new total,
    // and the one shown then remains valid.
    if (mode == kModeOzOk) {
        RemoveRejectedCodes();
        return;
    }
    // No count of an earlier document stays: each mode gives its own.
    edKM->clear();
    if (mode == kModeVikupWB) {
        TitleSgEDO();
        CalkSumm();
        // One goods line without a numeric count makes the whole total 0 here, not the sum of the
        // other lines.
        edKM->setText(QString::number(CodeTotal(*sgEDO).value_or(0)));
        return;
    }
    ClearTabEDO_OUT();
    cbNameWB->hide();
    if (mode.isEmpty())
        BuildNewUpd();
    else if (IsXmlDocumentMode(mode))
        LoadSignDataDocument();
    else
        LoadOutgoingDocument(mode);
}

void TEDO_OutForm::cbVidDocChange()
{
    // The first document kind takes no turnover kind, so the choice is emptied and locked; the
    // others start on the first entry. This goes by position while cbFormatSFChange goes by text,
    // so reordering upd::DocumentKinds() changes which kind is locked.
    if (cbVidDoc->currentIndex() == 0) {
        cbOborot->setCurrentIndex(-1);
        cbOborot->setEnabled(false);
    } else {
        cbOborot->setCurrentIndex(cbOborot->count() > 0 ? 0 : -1);
        cbOborot->setEnabled(true);
    }
}

void TEDO_OutForm::cbFormatSFChange()
{
    cbOborot->setEnabled(true);
    // The two formats have different turnover lists, so the old entries and the user's choice
    // among them are dropped before the new list goes in.
    cbOborot->clear();
    if (cbFormatSF->currentText() == QStringLiteral("5.01")) {
        edVersUPD->setText(QStringLiteral("5.01"));
        cbOborot->addItems(upd::TurnoverTexts(false));
        cbOborot->setCurrentIndex(0);
    } else {
        edVersUPD->setText(QStringLiteral("5.03"));
        cbOborot->addItems(upd::TurnoverTexts(true));
        // In 5.03 the first turnover kind is preselected only for the kind named by kSecondKind.
        // For the others -1 leaves the combo without a choice, whereas 5.01 always starts on its
        // first entry.
        cbOborot->setCurrentIndex(cbVidDoc->currentText() == kSecondKind ? 0 : -1);
    }
}

void TEDO_OutForm::sbPriceClick()
{
    // The price window may not exist, and then only the repaint below happens. Its exec blocks
    // until it closes, and only an accepted result marks the document as changed.
    if (ditTableEDOfrm && ditTableEDOfrm->exec() == QDialog::Accepted)
        MarkDocumentModified();
    sgEDO->viewport()->update();
}

// Collects the main table's codes with status and owner, lets edo::RejectedCodes choose by the two
// ticks of MessageForm, removes the chosen ones from the xml and brings the grid's counts in line.
// SignData is assigned on the last line only, so the earlier returns leave it and the counts
// alone.
void TEDO_OutForm::RemoveRejectedCodes()
{
    if (!MessageForm)
        return;
    // A long code stands in the table cut into code and tail; the document may carry either.
    QList<edo::CheckedCode> rows;
    StringGrid *table = m_ctx.Codes().Grid();
    // The main code table is read from row 0, as in CountCodesByOzonId, unlike the goods grid,
    // whose data starts at row 1.
    for (int row = 0; row < table->RowCount(); ++row) {
        const QString code = table->Cells(1, row);
        const QString status = table->Cells(3, row);
        const QString owner = table->Cells(12, row);
        rows.append({code, status, owner});
        QString tail = table->Cells(2, row);
        // 0x1D is the GS1 group separator, a character XML 1.0 does not allow, so the form found
        // in a document cannot contain it. A code "A" with the tail GS + "B" is thus listed as "A"
        // and as "AB", both with the same status and owner.
        tail.remove(QChar(0x1D));
        if (!tail.isEmpty())
            rows.append({code + tail, status, owner});
    }
    const QStringList codes =
        edo::RejectedCodes(rows, m_ctx.Inn(), MessageForm->cbVibil->isChecked(), MessageForm->cbVlad->isChecked());
    if (codes.isEmpty())
        return;
    const edo::CodeRemoval removal = edo::RemoveCodes(SignData, codes);
    if (removal.outcome == edo::CodeRemoval::Outcome::NotParsed) {
        ShowMessage(QStringLiteral("Не удалось разобрать xml"));
        return;
    }
    if (removal.outcome == edo::CodeRemoval::Outcome::NoTable) {
        ShowMessage(QStringLiteral("xml не содержит табличной части"));
        return;
    }
    // The key is a line number as text and the value is how many codes left that line. It is used
    // directly as the grid row, so row n must still hold document line n. If line "3" had 10 codes
    // and lost 2, row 3 now shows 8.
    for (auto it = removal.perLine.cbegin(); it != removal.perLine.cend(); ++it) {
        bool ok = false;
        const int row = it.key().toInt(&ok);
        // Row 0 is the title, and a key that is no number or lies beyond the grid has no row to
        // correct.
        if (!ok || row < 1 || row >= sgEDO->RowCount())
            continue;
        // ok is reused for the cell: a count that is no number stays as it is instead of turning
        // into a negative one.
        const int codesOfRow = sgEDO->Cells(upd::kCodes, row).trimmed().toInt(&ok);
        if (ok)
            sgEDO->SetCells(upd::kCodes, row, QString::number(codesOfRow - it.value()));
    }
    // When some line has no numeric count there is no reliable sum, and the total shown before
    // stays.
    if (const std::optional<int> total = CodeTotal(*sgEDO))
        edKM->setText(QString::number(*total));
    SignData = removal.xml;
}

void TEDO_OutForm::LoadOutgoingDocument(const QString &id)
{
    // Shown before the request, so a failed fetch leaves the panels visible. Only a document that
    // was read and has no codes hides pSkan, further down.
    pPdf->show();
    pSkan->show();
    pPrice->show();
    sbPrice->show();
    sbIdEdo->setEnabled(false);
    sbIdEdoB->setEnabled(false);

    // Emptied before the request, so that after a failed one the text of the previous document
    // cannot pass for this one's.
    UpdXmlText.clear();
    WebRequest request;
    request.service = Service::EdoLite;
    request.method = QStringLiteral("GET");
    // The id becomes a single path segment: a character such as "/" is sent as %2F and cannot
    // split the path.
    request.path = QStringLiteral("/api/v1/outgoing-documents/%1/content")
                       .arg(QString::fromLatin1(QUrl::toPercentEncoding(id.trimmed())));
    request.headers << qMakePair(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + CurrentToken);
    const WebReply reply = SendRequest(request);
    if (reply.status != 200) {
        ShowMessage(ContentFailure(reply));
        return;
    }
    // The document comes as the service keeps it, in windows-1251.
    UpdXmlText = FromCp1251(reply.body);
    // An empty body ends the loading without a message, and the grid stays as FormShow cleared it.
    if (UpdXmlText.isEmpty())
        return;
    // Checked before ParseXML, so the reader is given well-formed text only; LoadSignDataDocument
    // keeps the same order.
    if (!edo::IsWellFormedXml(UpdXmlText)) {
        ShowMessage(QStringLiteral("Загруженный xml-документ имеет не корректную структуру"));
        return;
    }
    // The codes of the document, and its totals as every edit of the grid gives them: a line
    // without codes counts none and leaves the others' sums.
    if (EdoDocCodes)
        EdoDocCodes->clear();
    ParseXML();
    // Read after ParseXML, since the list was emptied just before it and the size now belongs to
    // this document alone. A list that does not exist counts as no codes.
    const int codes = EdoDocCodes ? int(EdoDocCodes->size()) : 0;
    edKM->setText(QString::number(codes));
    pSkan->setVisible(codes != 0);
    CalkSumm();
}

bool TEDO_OutForm::LoadSignDataDocument()
{
    if (EdoDocCodes)
        EdoDocCodes->clear();
    const QString text = edo::UpdTextOf(SignData);
    // A null string means that no УПД text could be obtained from SignData. An empty but non-null
    // one passes here and is left to the structure check.
    if (text.isNull()) {
        ShowMessage(QStringLiteral("Вы загрузили не корректный xml для УПД"));
        CloseLater();
        return false;
    }
    // From here on SignData holds the extracted УПД text, the same text ParseXML reads, so
    // RemoveRejectedCodes later edits the document the grid was filled from.
    SignData = text;
    UpdXmlText = text;
    if (!edo::IsWellFormedXml(text)) {
        ShowMessage(QStringLiteral("Загруженный xml-документ имеет не корректную структуру"));
        CloseLater();
        return false;
    }
    ParseXML();
    edKM->setText(QString::number(EdoDocCodes ? EdoDocCodes->size() : 0));
    // An OZON document without codes of its own takes its counts from the main code table instead.
    // The mode then changes to kModeOzNull whether or not any line matched, and later steps see it
    // as a document without codes.
    if (edEDO_id->text() == kModeOZ && edKM->text() == QStringLiteral("0")) {
        CountCodesByOzonId();
        edEDO_id->setText(kModeOzNull);
    }
    CalkSumm();
    sgEDO->viewport()->update();
    return true;
}

void TEDO_OutForm::CountCodesByOzonId()
{
    const StringGrid *codes = m_ctx.Codes().Grid();
    // An empty first row is taken as an empty code table, and the counts and the total stay
    // untouched.
    if (codes->Cells(1, 0).isEmpty())
        return;
    const QMap<QString, int> perGtin = edo::CodesPerGtin(codes->Cols(1));
    const QString inn = m_ctx.Inn().trimmed();
    TIniFile ozon(upd::OzonIdIniFile(inn));
    for (auto it = perGtin.cbegin(); it != perGtin.cend(); ++it) {
        // The participant's ini file has a section per GTIN with the OZON id in it. A GTIN without
        // a saved id cannot be matched to a goods line and is passed over.
        const QString ozonId = ozon.ReadString(it.key(), QStringLiteral("OzonId"), QString());
        if (ozonId.isEmpty())
            continue;
        for (int row = 1; row < sgEDO->RowCount(); ++row)
            if (sgEDO->Cells(upd::kOzonId, row) == ozonId) {
                // The first line with that id takes the whole count and the search stops. With 5
                // codes of a GTIN saved under id 77, the first row showing 77 gets "5", and a
                // further row with 77 keeps its value.
                sgEDO->SetCells(upd::kCodes, row, QString::number(it.value()));
                break;
            }
    }
    // Summed from the grid and not from the table, so codes whose GTIN found no line are not
    // counted. A line whose count is still no number turns the total into 0.
    edKM->setText(QString::number(CodeTotal(*sgEDO).value_or(0)));
}
