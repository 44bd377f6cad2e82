// The GTIN card window: the list with the cards, one card's fields, save, delete, search,
// sort and import.
#include "catalogue/gtin_card_form.h"

#include "catalogue/core/gtin_card_file.h"
#include "catalogue/gtin_card_grid.h"
#include "connection/gtin_list.h"
#include "core/product_groups.h"
#include "core/shared_state.h"
#include "core/text_helpers.h"
#include "pages/page_context.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/busy.h"
#include "widgets/form_builder.h"
#include "widgets/required_field.h"
#include "widgets/text_filter.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

// Stays null until whoever creates the window stores it here; the constructor doesn't do so.
TGtin_Frm *Gtin_Frm = nullptr;

namespace {

const QColor kGtinCardCream(255, 251, 240);
// The same constant fills cbImport and is compared with its text in sbPriceClick, so the label and
// the branch can't drift apart.
const QString kGtinCardPriceImport = QStringLiteral("Цена");
// The first entry is the default that ClearCard selects. The box isn't editable, so a stored rate
// missing from this list can't be shown and leaves nothing chosen.
const QStringList kGtinCardRates = {QStringLiteral("без НДС"), QStringLiteral("0%"),  QStringLiteral("5%"),
                                    QStringLiteral("7%"),      QStringLiteral("10%"), QStringLiteral("22%")};

// Stores the new field in the member passed by reference and returns it too, which lets the
// constructor create a field inside an addRow call. The length limit also cuts text set from code,
// so a longer value from the grid is shown, and later saved, shortened.
QLineEdit *GtinCardEdit(QLineEdit *&member, const char *name, QWidget *parent, int maxLength = 128,
                        const QString &hint = QString())
{
    ui::Make(member, name, parent);
    member->setMaxLength(maxLength);
    if (!hint.isEmpty())
        member->setToolTip(hint);
    return member;
}

// The validator restrains typing only; setText bypasses it, which is why saving still checks the
// digits. An empty field is acceptable, so editingFinished is emitted for it as well. The field
// owns the validator.
void GtinCardDigitsOnly(QLineEdit *edit)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

} // namespace

// Builds all widgets first and connects the signals last, so no handler can run while some members
// are still unset. Data isn't loaded here but in FormShow.
TGtin_Frm::TGtin_Frm(PageContext &context, QWidget *parent) : ActivatedDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("Gtin_Frm"));
    setWindowTitle(QStringLiteral("Карточка GTIN"));
    auto *root = new QVBoxLayout(this);

    auto *header = new QHBoxLayout;
    header->addWidget(ui::Make(pGruppNk, "pGruppNk", this));
    header->addWidget(ui::Make(pINN, "pINN", this));
    header->addWidget(ui::Make(pNameUOT, "pNameUOT", this));
    root->addLayout(header);

    auto *gtinLine = new QHBoxLayout;
    gtinLine->addWidget(new QLabel(QStringLiteral("GTIN:"), this));
    GtinCardEdit(edGTIN, "edGTIN", this, 14);
    GtinCardDigitsOnly(edGTIN);
    gtinLine->addWidget(edGTIN);
    gtinLine->addWidget(sbSearsh =
                            ui::Tool("sbSearsh", QStringLiteral("Найти"), this, QStringLiteral("Найти в таблице")));
    gtinLine->addWidget(ui::Make(pNameTovar, "pNameTovar", this), 1);
    root->addLayout(gtinLine);

    auto *frame = ui::Make<QGroupBox>("gbUser", this);
    frame->setTitle(QStringLiteral("Дополнительные реквизиты пользователя (для документов и этикеток)"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(
        new QLabel(QStringLiteral("В этой форме Вы можете задать произвольные реквизиты для каждого товара"), frame));
    frameLayout->addWidget(
        new QLabel(QStringLiteral("В дальнейшем любой реквизит можно будет вывести на этикетку"), frame));
    auto *groups = new QHBoxLayout;
    frameLayout->addLayout(groups);

    auto *labelBox = ui::Make<QGroupBox>("gbLabel", frame);
    labelBox->setTitle(QStringLiteral("Типовые реквизиты для этикеток"));
    auto *labelForm = new QFormLayout(labelBox);
    mNamePrint = ui::Make<BoundedMemo>("mNamePrint", kTextFieldLimit, labelBox);
    mNamePrint->setMaximumHeight(60);
    labelForm->addRow(QStringLiteral("Наименование\nдля печати:"), mNamePrint);
    ui::Make(ACcbBrand, "ACcbBrand", labelBox);
    ACcbBrand->setEditable(true);
    labelForm->addRow(QStringLiteral("Товарный знак:"), ACcbBrand);
    labelForm->addRow(QStringLiteral("Страна:"), GtinCardEdit(edCountry, "edCountry", labelBox));
    labelForm->addRow(QStringLiteral("Производитель:"), GtinCardEdit(edProduser_GTIN, "edProduser_GTIN", labelBox, 128,
                                                                     QStringLiteral("Производитель/импортер")));
    labelForm->addRow(QStringLiteral("ИНН:"), GtinCardEdit(edINN_GTIN, "edINN_GTIN", labelBox, 12,
                                                           QStringLiteral("ИНН производителя/импортера")));
    GtinCardDigitsOnly(edINN_GTIN);
    labelForm->addRow(QStringLiteral("Адрес:"), GtinCardEdit(edAdres, "edAdres", labelBox));
    labelForm->addRow(QStringLiteral("Телефон:"), GtinCardEdit(edTelefon, "edTelefon", labelBox));
    labelForm->addRow(QStringLiteral("E-Mail:"), GtinCardEdit(edEmail, "edEmail", labelBox));
    labelForm->addRow(QStringLiteral("Сайт:"), GtinCardEdit(edWww, "edWww", labelBox));
    labelForm->addRow(QStringLiteral("EAN-13:"), GtinCardEdit(edEan, "edEan", labelBox));
    GtinCardDigitsOnly(edEan);
    labelForm->addRow(QStringLiteral("Рисунок:"), GtinCardEdit(edPicture, "edPicture", labelBox));
    groups->addWidget(labelBox);

    auto *right = new QVBoxLayout;
    auto *edoBox = ui::Make<QGroupBox>("gbEdo", frame);
    edoBox->setTitle(QStringLiteral("Реквизиты для ЭДО и ценников"));
    auto *edoForm = new QFormLayout(edoBox);
    edoForm->addRow(QStringLiteral("Цена продажи:"), GtinCardEdit(edPrice, "edPrice", edoBox, 32));
    // Either decimal mark is taken: a price typed with the other one is read, not lost.
    edPrice->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*[.,]?[0-9]*")), edPrice));
    // Unlike the brand box this one isn't editable, so its value can only be one of the listed
    // rates or no choice at all.
    ui::Make(cbStavka, "cbStavka", edoBox);
    cbStavka->addItems(kGtinCardRates);
    edoForm->addRow(QStringLiteral("Ставка НДС:"), cbStavka);
    edoForm->addRow(QStringLiteral("OzonID:"),
                    GtinCardEdit(edOzon, "edOzon", edoBox, 128, QStringLiteral("Id товара на площадке Ozon")));
    edoForm->addRow(QStringLiteral("Код товара::"),
                    GtinCardEdit(edArtOzon, "edArtOzon", edoBox, 128, QStringLiteral("Код товара или артикул")));
    edoForm->addRow(QStringLiteral("Количество\nв упаковке:"),
                    GtinCardEdit(edKol, "edKol", edoBox, 128, QStringLiteral("Количество в упаковке при агрегации")));
    GtinCardDigitsOnly(edKol);
    edoForm->addRow(QString(), new QLabel(QStringLiteral("( для формирования упаковки)"), edoBox));
    right->addWidget(edoBox);

    auto *freeBox = ui::Make<QGroupBox>("gbFree", frame);
    freeBox->setTitle(QStringLiteral("Произвольные реквизиты пользователя"));
    auto *freeForm = new QFormLayout(freeBox);
    // Object names count from 1 and the arrays from 0: i = 0 makes edDp1Name and edDp1Value, which
    // FieldOf ties to the keys dp1Name and dp1Value.
    for (int i = 0; i < 5; ++i) {
        const QByteArray name = "edDp" + QByteArray::number(i + 1) + "Name";
        const QByteArray value = "edDp" + QByteArray::number(i + 1) + "Value";
        auto *pair = new QHBoxLayout;
        pair->addWidget(new QLabel(QStringLiteral("Наименование:"), freeBox));
        pair->addWidget(GtinCardEdit(edDpName[i], name.constData(), freeBox));
        pair->addWidget(new QLabel(QStringLiteral("Значение:"), freeBox));
        pair->addWidget(GtinCardEdit(edDpValue[i], value.constData(), freeBox));
        freeForm->addRow(pair);
    }
    right->addWidget(freeBox);
    groups->addLayout(right);

    auto *descriptionLine = new QHBoxLayout;
    auto *descriptionColumn = new QVBoxLayout;
    descriptionColumn->addWidget(new QLabel(QStringLiteral("Описание (произвольный текст)"), frame));
    descriptionColumn->addWidget((mmDeskription = ui::Make<BoundedMemo>("mmDeskription", kTextFieldLimit, frame)));
    descriptionLine->addLayout(descriptionColumn, 1);
    descriptionLine->addWidget(ui::Make(Image1, "Image1", frame));
    Image1->setFixedSize(120, 120);
    // The picture is stretched to the fixed 120 by 120 square, whatever its own proportions.
    Image1->setScaledContents(true);
    frameLayout->addLayout(descriptionLine);
    root->addWidget(frame);

    ui::Make(sgGtin, "sgGtin", this);
    root->addWidget(sgGtin, 1);

    auto *bar = new QHBoxLayout;
    bar->addWidget(sbSaveGtin = ui::Button("sbSaveGtin", QStringLiteral("Сохранить изменения"), this));
    bar->addWidget(sbDelGtin = ui::Button("sbDelGtin", QStringLiteral("Удалить товар"), this));
    bar->addStretch(1);
    bar->addWidget(sbPrice = ui::Button("sbPrice", QStringLiteral("Импорт из файла"), this));
    ui::Make(cbImport, "cbImport", this);
    // sbPriceClick tests for the first two texts and treats whatever is left as the third, so a
    // new entry here needs its own branch there.
    cbImport->addItems({kGtinCardPriceImport, QStringLiteral("EAN13"), QStringLiteral("ОЗОН Id")});
    bar->addWidget(cbImport);
    bar->addStretch(1);
    bar->addWidget(sbCloseForm = ui::Button("sbCloseForm", QStringLiteral("Закрыть окно"), this));
    root->addLayout(bar);

    connect(sbSearsh, &QToolButton::clicked, this, &TGtin_Frm::sbSearshClick);
    connect(sbSaveGtin, &QPushButton::clicked, this, &TGtin_Frm::sbSaveGtinClick);
    connect(sbDelGtin, &QPushButton::clicked, this, &TGtin_Frm::sbDelGtinClick);
    connect(sbPrice, &QPushButton::clicked, this, &TGtin_Frm::sbPriceClick);
    connect(sbCloseForm, &QPushButton::clicked, this, &QDialog::close);
    connect(sgGtin, &GtinCardGrid::titleClicked, this, &TGtin_Frm::sgGtinTitleClick);
    // Moving through the table reloads the card from the selected row and drops unsaved edits in
    // the fields; the column plays no part.
    connect(sgGtin, &GtinCardGrid::cellSelected, this, [this](int, int row) { ShowRow(row); });
    connect(edINN_GTIN, &QLineEdit::editingFinished, this, &TGtin_Frm::edINN_GTINExit);
    connect(edPrice, &QLineEdit::editingFinished, this, &TGtin_Frm::edPriceExit);
    // Only the length is judged here: 13 characters mark the field as required, 14 clear the mark.
    // Shorter numbers are still accepted on saving, where they are padded.
    connect(edGTIN, &QLineEdit::textChanged, this,
            [this](const QString &text) { PaintRequired(edGTIN, text.size() != 14); });
    connect(mNamePrint, &QPlainTextEdit::textChanged, this,
            [this] { PaintColor(mNamePrint, mNamePrint->toPlainText().isEmpty() ? kRequiredColor : kGtinCardCream); });
}

QString TGtin_Frm::ListFile()
{
    return GtinBaseFile();
}

QString TGtin_Frm::CardFile()
{
    return GtinCardIniFile();
}

// Follows the system's decimal mark, giving 0,00 or 0.00. The same text is the cleared card's
// price, the replacement for an unreadable one and the zero value handed to GtinCardWrites, so the
// three always agree.
QString TGtin_Frm::ZeroPrice() const
{
    return QStringLiteral("0") + SystemDecimalSeparator() + QStringLiteral("00");
}

// Also serves as the reload after an import. ClearCard must come before LoadGrid, since it folds
// the grid and hides the delete button that a successful load shows again.
void TGtin_Frm::FormShow()
{
    pGruppNk->setText(QStringLiteral("   ") + m_context.GroupCaption());
    pINN->setText(QStringLiteral(" ИНН: ") + m_context.Inn());
    pNameUOT->setText(m_context.ParticipantName());
    ClearCard();
    LoadGrid();
    if (sgGtin->RowCount() > 1) {
        // ClearCard leaves edGTIN alone, so a number set before the window opens, or kept through
        // a reload, picks the row to show. If the list doesn't have it, the card stays cleared;
        // with no number the first row is shown.
        if (!edGTIN->text().trimmed().isEmpty())
            sbSearshClick();
        else
            SelectRow(1);
    }
    FitIniColumns();
}

void TGtin_Frm::FormActivate()
{
    // Lays the dialog exactly over the main window each time it is activated.
    if (QWidget *main = m_context.Window())
        setGeometry(main->geometry());
}

void TGtin_Frm::LoadGrid()
{
    // With no list file, or one that can't be opened, the grid stays folded and the delete button
    // hidden, as ClearCard left them.
    if (!QFileInfo::exists(ListFile()))
        return;
    HourglassScope hourglass;
    if (!sgGtin->Open(ListFile(), GroupRulesOf(ProductGroup).listHasVetColumns, CardFile()))
        return;
    FitColumns(0, sgGtin->ColCount() - 1);
    sbDelGtin->show();
    sgGtin->setFocus();
}

// Fits the columns to their text, then collapses those that come out narrower than 10 to -1, the
// width ClearCard also uses. A width of 9 becomes -1, 10 stays, and a width that is already
// negative isn't touched.
void TGtin_Frm::FitColumns(int first, int last)
{
    sgGtin->FitColumnsToText(first, last, 4);
    for (int c = first; c <= last; ++c)
        if (sgGtin->ColWidths(c) >= 0 && sgGtin->ColWidths(c) < 10)
            sgGtin->SetColWidths(c, -1);
}

// Gives room only to card columns that hold data. The titles are blanked before measuring, as a
// title alone would otherwise make an empty column wide. Columns wider than 9 then get their title
// back, and the last pass measures again with the titles and collapses the rest.
void TGtin_Frm::FitIniColumns()
{
    const QList<nk::GtinCardKey> &keys = nk::GtinCardKeys();
    for (int c = nk::kGtinCardFirstColumn; c < sgGtin->ColCount(); ++c)
        sgGtin->SetCells(c, 0, QString());
    sgGtin->FitColumnsToText(nk::kGtinCardFirstColumn, sgGtin->ColCount() - 1, 4);
    for (int i = 0; i < keys.size(); ++i) {
        // Key number i belongs to the column i places after the first card column, so the order of
        // GtinCardKeys is also the column order; ShowRow relies on the same rule.
        const int c = nk::kGtinCardFirstColumn + i;
        if (sgGtin->ColWidths(c) > 9)
            sgGtin->SetCells(c, 0, QString::fromUtf16(keys[i].title));
    }
    FitColumns(nk::kGtinCardFirstColumn, sgGtin->ColCount() - 1);
}

void TGtin_Frm::ClearCard()
{
    pNameTovar->clear();
    mNamePrint->clear();
    // Only the text is emptied: clear() on a combo box would also remove its list of entries.
    ACcbBrand->setEditText(QString());
    for (QLineEdit *e : {edProduser_GTIN, edINN_GTIN, edCountry, edAdres, edTelefon, edPicture, edEmail, edWww, edEan,
                         edOzon, edArtOzon})
        e->clear();
    for (int i = 0; i < 5; ++i) {
        edDpName[i]->clear();
        edDpValue[i]->clear();
    }
    mmDeskription->clear();
    // These three fields start from a default and not from blank: a zero price, the first rate and
    // a quantity of 1.
    edPrice->setText(ZeroPrice());
    cbStavka->setCurrentIndex(0);
    edKol->setText(QStringLiteral("1"));
    Image1->clear();
    Image1->hide();
    sbDelGtin->hide();
    sgGtin->Fold();
    for (int c = 0; c < sgGtin->ColCount(); ++c)
        sgGtin->SetColWidths(c, -1);
}

// The single link between a card key and its widget, used for both reading and writing. Keys are
// case-sensitive, and an unknown one gives null, which TypedOf turns into an empty string and
// SetTypedOf ignores. A key added to GtinCardKeys therefore needs an entry here.
QWidget *TGtin_Frm::FieldOf(const QString &key) const
{
    const QHash<QString, QWidget *> fields = {
        {QStringLiteral("nameprint"), mNamePrint},
        {QStringLiteral("brandprint"), ACcbBrand},
        {QStringLiteral("country"), edCountry},
        {QStringLiteral("produser"), edProduser_GTIN},
        {QStringLiteral("inn"), edINN_GTIN},
        {QStringLiteral("adres"), edAdres},
        {QStringLiteral("telefon"), edTelefon},
        {QStringLiteral("email"), edEmail},
        {QStringLiteral("www"), edWww},
        {QStringLiteral("ean"), edEan},
        {QStringLiteral("price"), edPrice},
        {QStringLiteral("sno"), cbStavka},
        {QStringLiteral("OzonArt"), edArtOzon},
        {QStringLiteral("OzonId"), edOzon},
        {QStringLiteral("quantity"), edKol},
        {QStringLiteral("dp1Name"), edDpName[0]},
        {QStringLiteral("dp1Value"), edDpValue[0]},
        {QStringLiteral("dp2Name"), edDpName[1]},
        {QStringLiteral("dp2Value"), edDpValue[1]},
        {QStringLiteral("dp3Name"), edDpName[2]},
        {QStringLiteral("dp3Value"), edDpValue[2]},
        {QStringLiteral("dp4Name"), edDpName[3]},
        {QStringLiteral("dp4Value"), edDpValue[3]},
        {QStringLiteral("dp5Name"), edDpName[4]},
        {QStringLiteral("dp5Value"), edDpValue[4]},
        {QStringLiteral("deskription"), mmDeskription},
        {QStringLiteral("picture"), edPicture},
    };
    return fields.value(key);
}

// Returns the text untrimmed, whatever the kind of widget; callers trim it where spaces don't
// matter.
QString TGtin_Frm::TypedOf(const QString &key) const
{
    QWidget *field = FieldOf(key);
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        return edit->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
        return memo->toPlainText();
    if (auto *box = qobject_cast<QComboBox *>(field))
        return box->currentText();
    return QString();
}

// The two combo boxes differ: a rate has to be found in the list, and an empty or unknown one sets
// index -1, while a brand is shown as free text even when it isn't an entry.
void TGtin_Frm::SetTypedOf(const QString &key, const QString &text)
{
    QWidget *field = FieldOf(key);
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->setText(text);
    else if (auto *memo = qobject_cast<QPlainTextEdit *>(field))
        memo->setPlainText(text);
    else if (field == cbStavka)
        cbStavka->setCurrentIndex(cbStavka->findText(text));
    else if (field == ACcbBrand)
        ACcbBrand->setEditText(text);
}

// ShowRow is called directly, so filling the fields doesn't depend on SetRow emitting
// cellSelected.
void TGtin_Frm::SelectRow(int row)
{
    sgGtin->SetRow(row);
    ShowRow(row);
}

// Copies a grid row into the fields. Row 0 is the title row, and a row past the end is ignored
// too. Columns 1 to 3 hold the GTIN, name and brand; the card's own values follow from
// kGtinCardFirstColumn.
void TGtin_Frm::ShowRow(int row)
{
    if (row < 1 || row >= sgGtin->RowCount())
        return;
    const auto cell = [this, row](int col) { return sgGtin->Cells(col, row).trimmed(); };
    edGTIN->setText(cell(1));
    pNameTovar->setText(cell(2));
    const QList<nk::GtinCardKey> &keys = nk::GtinCardKeys();
    for (int i = 0; i < keys.size(); ++i) {
        const QString key = QLatin1String(keys[i].key);
        const QString value = cell(nk::kGtinCardFirstColumn + i);
        // A card without its own print name or brand borrows the list's, from column 2 or 3.
        // CardHasData has to allow for this borrowed text when it looks for changes.
        if (key == QLatin1String("nameprint"))
            mNamePrint->setPlainText(value.isEmpty() ? cell(2) : value);
        else if (key == QLatin1String("brandprint"))
            ACcbBrand->setEditText(value.isEmpty() ? cell(3) : value);
        else
            SetTypedOf(key, value);
    }
    // Read after the loop, which has just filled edPicture. An empty path and a file that can't be
    // loaded both give a null pixmap, and the image is then hidden.
    const QPixmap picture = edPicture->text().isEmpty() ? QPixmap() : QPixmap(edPicture->text());
    Image1->setPixmap(picture);
    Image1->setVisible(!picture.isNull());
}

// Decides whether there is anything to save. Name and brand can be borrowed from the list and the
// rate has a default, so their presence proves nothing and they are skipped at first. Name and
// brand count only when they differ from columns 2 and 3 of the selected row.
bool TGtin_Frm::CardHasData() const
{
    for (const nk::GtinCardKey &k : nk::GtinCardKeys()) {
        const QString key = QLatin1String(k.key);
        if (key == QLatin1String("nameprint") || key == QLatin1String("brandprint") || key == QLatin1String("sno"))
            continue;
        if (!TypedOf(key).trimmed().isEmpty())
            return true;
    }
    const int row = sgGtin->Row();
    return mNamePrint->toPlainText().trimmed() != sgGtin->Cells(2, row).trimmed()
           || ACcbBrand->currentText().trimmed() != sgGtin->Cells(3, row).trimmed();
}

void TGtin_Frm::sbSaveGtinClick()
{
    if (!CardHasData() || edGTIN->text().isEmpty())
        return;
    // Pads with zeros on the left: the 13 characters 1234567890123 become 01234567890123. The
    // empty field was turned away above, as it would otherwise become fourteen zeros.
    const QString gtin = edGTIN->text().rightJustified(14, QLatin1Char('0'));
    edGTIN->setText(gtin);
    if (!IsDigits(gtin)) {
        CurrentDialogs().AskDialog(QStringLiteral("Ошибка! GTIN должен состоять только из цифр"), MsgDlgType::Error,
                                   mbOK | mbCancel);
        edGTIN->clear();
        PaintRequired(edGTIN, true);
        edGTIN->setFocus();
        return;
    }
    if (mNamePrint->toPlainText().isEmpty()) {
        CurrentDialogs().AskDialog(QStringLiteral("Ошибка! Вы не указали наименование товара"), MsgDlgType::Error,
                                   mbOK | mbCancel);
        PaintColor(mNamePrint, kRequiredColor);
        mNamePrint->setFocus();
        return;
    }
    // A blank price stays blank, while a text that can't be read as a price is replaced by zero.
    if (!edPrice->text().trimmed().isEmpty()) {
        const QString price = nk::TwoDecimalPrice(edPrice->text(), SystemDecimalSeparator());
        edPrice->setText(price.isEmpty() ? ZeroPrice() : price);
    }
    if (!IsDigits(edEan->text().trimmed())) {
        CurrentDialogs().AskDialog(QStringLiteral("Штрих код EAN должен быть числом"), MsgDlgType::Error,
                                   mbOK | mbCancel);
        edEan->setFocus();
        return;
    }

    const int selected = sgGtin->Row();
    nk::GtinCardInput input;
    for (const nk::GtinCardKey &k : nk::GtinCardKeys())
        input.typed.insert(QLatin1String(k.key), TypedOf(QLatin1String(k.key)));
    // Without a title row the list is empty and there is no row to read, so the list's name and
    // brand are passed on as empty strings.
    input.catalogueName = sgGtin->FixedRows() > 0 ? sgGtin->Cells(2, selected) : QString();
    input.catalogueBrand = sgGtin->FixedRows() > 0 ? sgGtin->Cells(3, selected) : QString();
    const QList<nk::CardKeyWrite> writes = nk::GtinCardWrites(input, ZeroPrice());
    // The file is written before the grid is changed, so after a failure the table still shows the
    // old row and the fields keep what was typed.
    if (!nk::WriteGtinCard(CardFile(), gtin, writes)) {
        ShowMessage(QStringLiteral("Не удалось записать файл ") + CardFile());
        return;
    }

    int row = sgGtin->FindGtin(gtin, true);
    // A negative row means the GTIN isn't listed yet. A folded grid has no title row, and its
    // first card goes into row 1 whatever the search returned.
    const bool appended = row < 0 || sgGtin->FixedRows() == 0;
    if (appended) {
        if (sgGtin->FixedRows() == 0) {
            // The list was empty: a title row over the first card.
            sgGtin->Unfold();
            row = 1;
        } else {
            row = sgGtin->AppendRow();
        }
        // A new row has no list values, so the typed name and brand take their places in columns 2
        // and 3. For an existing row they go to 31 and 32, which keeps the list's originals for
        // later comparison.
        sgGtin->SetCells(2, row, mNamePrint->toPlainText().trimmed());
        sgGtin->SetCells(3, row, ACcbBrand->currentText().trimmed());
    } else {
        sgGtin->SetCells(31, row, mNamePrint->toPlainText().trimmed());
        sgGtin->SetCells(32, row, ACcbBrand->currentText().trimmed());
    }
    sgGtin->SetCells(0, row, QString::number(row));
    sgGtin->SetCells(1, row, gtin);
    // Becomes true only when the price was written and not removed. Otherwise the loop below
    // leaves both the price and the rate cells as they are, because the two are treated as a pair.
    bool priced = false;
    for (const nk::CardKeyWrite &w : writes)
        if (w.key == QLatin1String("price"))
            priced = !w.remove;
    for (const nk::GtinCardKey &k : nk::GtinCardKeys()) {
        const QString key = QLatin1String(k.key);
        const int col = nk::GtinCardColumn(key);
        // Columns below 33 are passed over, since the name and brand have been placed above.
        if (col < 33 || ((key == QLatin1String("price") || key == QLatin1String("sno")) && !priced))
            continue;
        QString value = TypedOf(key);
        // The description is reduced to one line for its cell, and the picture path is copied
        // exactly as typed; other values lose their outer spaces.
        if (key == QLatin1String("deskription"))
            value = nk::OneLineDescription(value);
        else if (key != QLatin1String("picture"))
            value = value.trimmed();
        sgGtin->SetCells(col, row, value);
    }
    sbDelGtin->show();
    // A value typed into a column that was empty until now needs its title and width back.
    FitIniColumns();
    sgGtin->viewport()->update();
}

void TGtin_Frm::sbDelGtinClick()
{
    const QString gtin = edGTIN->text().trimmed();
    if (ConfirmedOk(QStringLiteral("Вы уверены, что хотите удалить GTIN ") + gtin + QStringLiteral("?"),
                    MsgDlgType::Warning)) {
        // Without a card file there is no section to erase and only the grid changes. If erasing
        // fails, the method returns before the grid is touched, so the row stays visible.
        if (QFileInfo::exists(CardFile())) {
            try {
                TIniFile(CardFile()).EraseSection(gtin);
            } catch (const EIniFileException &e) {
                ShowMessage(e.Message());
                return;
            }
        }
    } else {
        return;
    }
    const int row = sgGtin->Row();
    // Two rows mean the titles and a single product. That last row is blanked instead of removed,
    // so the grid keeps its title row and one row below it. In a longer table the row is deleted
    // and the first product is shown.
    if (row == 1 && sgGtin->RowCount() == 2) {
        for (int c = 0; c < sgGtin->ColCount(); ++c)
            sgGtin->SetCells(c, 1, QString());
    } else if (row >= 1) {
        sgGtin->DeleteRow(row);
        sgGtin->setFocus();
        SelectRow(1);
    }
    FitIniColumns();
}

void TGtin_Frm::sbSearshClick()
{
    // The GTINs kept from the list's one pass are searched: no line is read for it.
    const int row = sgGtin->FindGtin(edGTIN->text(), false);
    // A number that isn't found leaves the selected row and the card's fields unchanged.
    if (row >= 1)
        SelectRow(row);
}

void TGtin_Frm::sbPriceClick()
{
    const QString path = CurrentDialogs().OpenFile(QStringLiteral("Выбор файла с данными для товаров"), QString(),
                                                   QStringLiteral("Файлы с данными (*.txt, *.csv)|*.txt;*.csv"));
    if (path.isEmpty())
        return;
    QString text;
    if (!ReadCp1251File(path, text)) {
        CurrentDialogs().MessageBox(QStringLiteral("Не удалось открыть файл с ценами"), windowTitle(), MB_OK);
        return;
    }
    const QStringList lines = SplitTextLines(text);
    const QString kind = cbImport->currentText();
    // Read before the final FormShow, which resets the box. This one rate is written with every
    // imported price, whichever card it belongs to.
    const QString rate = cbStavka->currentText();
    QList<QPair<QString, QList<nk::CardKeyWrite>>> cards;
    for (int r = 1; r < sgGtin->RowCount(); ++r) {
        const QString gtin = sgGtin->Gtin(r).trimmed();
        // The grid drives the import: each listed GTIN is looked up in the file's lines, so a file
        // line for an unlisted product has no effect.
        QString value = nk::ImportValueOf(lines, gtin);
        if (kind == kGtinCardPriceImport)
            value = nk::TwoDecimalPrice(value, SystemDecimalSeparator());
        value = value.trimmed();
        // A product with no value in the file, or with a price that can't be read, is skipped, and
        // its stored card isn't overwritten with a blank.
        if (value.isEmpty())
            continue;
        if (kind == kGtinCardPriceImport)
            cards.append(qMakePair(
                gtin, QList<nk::CardKeyWrite>{{QStringLiteral("price"), value}, {QStringLiteral("sno"), rate}}));
        else if (kind == QLatin1String("EAN13"))
            cards.append(qMakePair(gtin, QList<nk::CardKeyWrite>{{QStringLiteral("ean"), value}}));
        else
            cards.append(qMakePair(gtin, QList<nk::CardKeyWrite>{{QStringLiteral("OzonId"), value}}));
    }
    // Writing starts only after all values are collected. The first failure stops it, but cards
    // written before that stay changed, so the window is reloaded in either case to show what the
    // file now holds.
    for (const auto &card : cards)
        if (!nk::WriteGtinCard(CardFile(), card.first, card.second)) {
            ShowMessage(QStringLiteral("Не удалось записать файл ") + CardFile());
            break;
        }
    FormShow();
}

void TGtin_Frm::sgGtinTitleClick(int col)
{
    if (sgGtin->FixedRows() < 1)
        return;
    // One counter serves all columns and runs 0, 1, 2, 0. A click on another column continues the
    // cycle: after mode 1 on column 2, a click on column 5 sorts it with mode 2.
    m_sortMode = (m_sortMode + 1) % 3;
    sgGtin->SortRows(col, m_sortMode);
}

void TGtin_Frm::edINN_GTINExit()
{
    const QString inn = edINN_GTIN->text();
    if (inn.isEmpty()) {
        PaintRequired(edINN_GTIN, false);
        return;
    }
    // An invalid number is marked and gets the focus back, while an empty one is allowed and only
    // loses its mark.
    if (!CheckINN(inn)) {
        PaintRequired(edINN_GTIN, true);
        edINN_GTIN->setFocus();
        return;
    }
    PaintRequired(edINN_GTIN, false);
    // The company name is looked up only for an empty producer field, so a name already typed or
    // loaded isn't overwritten.
    if (edProduser_GTIN->text().isEmpty())
        edProduser_GTIN->setText(m_context.CompanyName(inn));
}

void TGtin_Frm::edPriceExit()
{
    const QString price = nk::TwoDecimalPrice(edPrice->text(), SystemDecimalSeparator());
    // An unreadable price is left as typed so that it can be corrected; only saving replaces it
    // with zero.
    if (!price.isEmpty())
        edPrice->setText(price);
}
