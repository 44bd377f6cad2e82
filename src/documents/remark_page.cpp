// The page "Перемаркировка" of the main window: its controls, the old-code grid and the
// re-marking's two roads out.
#include "documents/remark_page.h"
#include "codes/code_table.h"
#include "connection/core/document_sender.h"
#include "core/product_groups.h"
#include "documents/combo_fill.h"
#include "pages/page_context.h"

#include "catalogue/core/group_services.h"
#include "catalogue/group_dispatch.h"
#include "core/shared_state.h"
#include "core/string_table.h"
#include "documents/core/documents_texts.h"
#include "documents/document_pages.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "services/upload_xml.h"
#include "widgets/form_builder.h"
#include "widgets/form_problem.h"
#include "widgets/required_field.h"
#include "widgets/string_grid.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ui;

namespace {

// Section and key of the settings file where sbOpenRemClick keeps the folder of the last opened
// code file.
const QString kApplication = QStringLiteral("Application");
const QString kPathRemark = QStringLiteral("PathRemark");
// Column 0 holds the row numbers and row 0 the titles, so old codes lie in this column from row 1
// on.
constexpr int kOldCodeColumn = 1;

QLabel *RemarkCaption(const QString &text, QWidget *parent)
{
    return new QLabel(text, parent);
}

// Enter on the old-code grid while no cell is being edited (an editor's Enter reaches the
// grid too, before the editor's text is in the cell: the delegate reports that one).
class EnterFilter : public QObject
{
public:
    // The grid is the filter's parent and deletes it with itself, so m_grid stays valid as long as
    // the filter lives.
    EnterFilter(StringGrid *grid, std::function<void()> onEnter)
        : QObject(grid),
          m_grid(grid),
          m_onEnter(std::move(onEnter))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // indexWidget gives the current cell's open editor, or null when none is open; only then
        // is Enter taken here, or a scan would be handled before its text is in the cell.
        if (event->type() == QEvent::KeyPress && !m_grid->indexWidget(m_grid->currentIndex())) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_onEnter();
                // Returning true keeps the key from the grid's own Enter handling.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    StringGrid *m_grid;
    std::function<void()> m_onEnter;
};

} // namespace

RemarkPage::RemarkPage(PageContext &ctx, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("tsRemark"));
    auto *column = new QVBoxLayout(Scrolled(this));

    cbReasonRemark = Combo("cbReasonRemark", this);
    cbReasonRemark->addItems(documents::RemarkCauseTexts());
    DateRemark = DatePicker("DateRemark", this);
    DateRemark->setToolTip(QStringLiteral("Дата проведения перемаркировки"));
    auto *top = Line(nullptr);
    top->addWidget(RemarkCaption(QStringLiteral("Причина:"), this));
    top->addWidget(cbReasonRemark);
    top->addWidget(RemarkCaption(QStringLiteral("Дата:"), this));
    top->addWidget(DateRemark);
    top->addStretch();
    column->addLayout(top);

    edTnVedRemark = Edit("edTnVedRemark", this, QStringLiteral("Код ТН ВЭД ЕАЭС (10 знаков)"));
    edTnVedRemark->setMaxLength(10);
    edTnVedRemark->setFixedWidth(110);
    // The pattern matches an empty text too, so the field can be cleared. With the length limit it
    // lets the user type 0 to 10 digits; a short number such as 12345 is not stopped here.
    edTnVedRemark->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edTnVedRemark));
    // The hint goes once the user types.
    connect(edTnVedRemark, &QLineEdit::textEdited, edTnVedRemark, [this] { edTnVedRemark->setToolTip(QString()); });
    sbTnVedRemafk = Tool("sbTnVedRemafk", QStringLiteral("?"), this, QStringLiteral("Открыть справочник ТН ВЭД ЕАЭС"));
    Make(cbTnTab, "cbTnTab", QStringLiteral("Заполнять из карточек"), this);
    auto *tnved = Line(nullptr);
    tnved->addWidget(RemarkCaption(QStringLiteral("ТН ВЭД:"), this));
    tnved->addWidget(edTnVedRemark);
    tnved->addWidget(sbTnVedRemafk);
    tnved->addWidget(cbTnTab);
    tnved->addStretch();
    column->addLayout(tnved);

    Make(sgOldKod, "sgOldKod", this);
    // One title row and one row for a code: the smallest size the grid has. sbDelRemClick and
    // sbClearRemClick keep to it.
    sgOldKod->SetColCount(2);
    sgOldKod->SetRowCount(2);
    sgOldKod->SetFixedRows(1);
    sgOldKod->SetFixedCols(1);
    sgOldKod->SetEditable(true);
    // The delegate asks the page for each cell's look. It must be set before the closeEditor
    // connection below, which takes the delegate from the grid.
    sgOldKod->setItemDelegate(
        new CellLookDelegate(sgOldKod, [this](int col, int row) { return sgOldKodDrawCell(col, row); }));
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::TypeWriter);
    sgOldKod->setFont(courier);
    sbOpenRem =
        Tool("sbOpenRem", QStringLiteral("Открыть"), this, QStringLiteral("Открыть файл со списываемыми кодами"));
    sbAddRem = Tool("sbAddRem", QStringLiteral("+"), this, QStringLiteral("Добавить строку в таблицу"));
    sbDelRem = Tool("sbDelRem", QStringLiteral("-"), this, QStringLiteral("Удалить строку из таблицы"));
    sbClearRem = Tool("sbClearRem", QStringLiteral("Очистить"), this, QStringLiteral("Очистить таблицу"));
    auto *tools = Line(nullptr);
    for (QWidget *w : std::initializer_list<QWidget *>{sbOpenRem, sbAddRem, sbDelRem, sbClearRem})
        tools->addWidget(w);
    tools->addStretch();
    column->addLayout(tools);
    column->addWidget(sgOldKod, 1);

    Make(cbSertDoc, "cbSertDoc", QStringLiteral("Разрешительные  документы"), this);
    cbSertDoc->setToolTip(QStringLiteral("Заполнение не обязательно, но желательно"));
    column->addWidget(cbSertDoc);
    pSertDoc = Panel("pSertDoc", this);
    cbVidSert = Combo("cbVidSert", pSertDoc);
    cbVidSert->addItems({QStringLiteral("Сертификат соответствия"), QStringLiteral("Декларация о соответствии"),
                         QStringLiteral("Свидетельство о гос. регистрации")});
    // The position in this list goes into RemarkParams as cbVidSert, and cbVidSertSelect tests for
    // 2, the state registration, so the order of the items matters.
    cbVidSert->setCurrentIndex(1);
    edSgrRemark = Edit("edSgrRemark", pSertDoc);
    edSgrRemark->setFixedWidth(137);
    Make(lbSgrRemark, "lbSgrRemark", QStringLiteral("Дата:"), pSertDoc);
    dtpSgrRemark = DatePicker("dtpSgrRemark", pSertDoc);
    dtpSgrRemark->setToolTip(QStringLiteral("Дата выдачи"));
    auto *permit = new QHBoxLayout(pSertDoc);
    permit->setContentsMargins(0, 0, 0, 0);
    permit->addWidget(RemarkCaption(QStringLiteral("Вид:"), pSertDoc));
    permit->addWidget(cbVidSert);
    permit->addWidget(RemarkCaption(QStringLiteral("№"), pSertDoc));
    permit->addWidget(edSgrRemark);
    permit->addWidget(lbSgrRemark);
    permit->addWidget(dtpSgrRemark);
    permit->addStretch();
    // Hidden by hand, since the box starts unticked and its toggled signal comes only with a
    // change.
    pSertDoc->hide();
    column->addWidget(pSertDoc);

    sbRemarkXML = Button("sbRemarkXML", QStringLiteral("Создать файл для перемаркировки"), this);
    cbRemark = Button("cbRemark", QStringLiteral("Отправить в ГИС МТ"), this);
    // Stays hidden until ApplyToken is given a held token with codes set.
    cbRemark->hide();
    auto *buttons = Line(nullptr);
    buttons->addWidget(sbRemarkXML);
    buttons->addWidget(cbRemark);
    buttons->addStretch();
    column->addLayout(buttons);

    // The handlers are connected after all controls exist: filling cbReasonRemark above already
    // changes its index, and cbReasonRemarkChange writes into sgOldKod, which was still null then.
    connect(cbReasonRemark, &QComboBox::currentIndexChanged, this, [this] { cbReasonRemarkChange(); });
    // clicked comes from the user alone, so setting this box in code does not clear the number or
    // move the focus. cbSertDoc uses toggled, so its panel follows a change made in code as well.
    connect(cbTnTab, &QCheckBox::clicked, this, [this] { cbTnTabClick(); });
    connect(cbSertDoc, &QCheckBox::toggled, this, [this] { cbSertDocClick(); });
    connect(cbVidSert, &QComboBox::activated, this, [this] { cbVidSertSelect(); });
    connect(sbOpenRem, &QToolButton::clicked, this, [this] { sbOpenRemClick(); });
    connect(sbAddRem, &QToolButton::clicked, this, [this] { sbAddRemClick(); });
    connect(sbDelRem, &QToolButton::clicked, this, [this] { sbDelRemClick(); });
    connect(sbClearRem, &QToolButton::clicked, this, [this] { sbClearRemClick(); });
    connect(cbRemark, &QPushButton::clicked, this, [this] { cbRemarkClick(); });
    connect(sbRemarkXML, &QPushButton::clicked, this, [this] { sbRemarkXMLClick(); });
    connect(sbTnVedRemafk, &QToolButton::clicked, this, [this] { nk::ShowGroupReference(m_ctx.GroupCaption()); });
    // A scanner ends each code with Enter: in the cell's editor, or on the grid itself.
    connect(sgOldKod->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                // Delegates close with SubmitModelCache on Enter, after committing the text to the
                // cell. Escape, Tab and loss of focus give other hints and add no row.
                if (hint == QAbstractItemDelegate::SubmitModelCache)
                    sgOldKodKeyPress();
            });
    sgOldKod->installEventFilter(new EnterFilter(sgOldKod, [this] { sgOldKodKeyPress(); }));
}

void RemarkPage::cbReasonRemarkChange()
{
    // Only the title cell is rewritten; codes already entered stay when the cause changes.
    sgOldKod->SetCells(kOldCodeColumn, 0, documents::OldCodeTitle(cbReasonRemark->currentIndex()));
}

// With the box ticked the numbers come from the cards, so the typed one is cleared and its field
// hidden, and the focus goes to the table of new codes. Unticking shows the field empty: the
// earlier number is not restored.
void RemarkPage::cbTnTabClick()
{
    if (cbTnTab->isChecked()) {
        edTnVedRemark->clear();
        edTnVedRemark->hide();
        m_ctx.Codes().Grid()->setFocus();
    } else {
        edTnVedRemark->show();
        edTnVedRemark->setFocus();
    }
}

void RemarkPage::cbSertDocClick()
{
    // Only the visibility changes. The panel's values are kept, and Params passes them on together
    // with the state of the box.
    pSertDoc->setVisible(cbSertDoc->isChecked());
}

void RemarkPage::cbVidSertSelect()
{
    // A state registration certificate is named by its number alone.
    const bool dated = cbVidSert->currentIndex() != 2;
    lbSgrRemark->setVisible(dated);
    dtpSgrRemark->setVisible(dated);
    // The number field takes over the room of the hidden date: 137 pixels wide beside it, 289
    // without it.
    edSgrRemark->setFixedWidth(dated ? 137 : 289);
}

// Rewrites the whole number column, since a deletion in the middle leaves a gap: removing row 2 of
// 1, 2, 3 leaves 1, 3, which becomes 1, 2.
void RemarkPage::NumberOldCodes()
{
    for (int r = 1; r < sgOldKod->RowCount(); ++r)
        sgOldKod->SetCells(0, r, QString::number(r));
}

void RemarkPage::sbAddRemClick()
{
    sgOldKod->SetRowCount(sgOldKod->RowCount() + 1);
    NumberOldCodes();
}

void RemarkPage::sbDelRemClick()
{
    // The last remaining code row is emptied instead of deleted, so there is still a row to scan
    // into; NumberOldCodes then puts its 1 back. With the title row current, or no row, nothing is
    // removed.
    if (sgOldKod->Row() == 1 && sgOldKod->RowCount() == 2) {
        sgOldKod->SetCells(0, 1, QString());
        sgOldKod->SetCells(kOldCodeColumn, 1, QString());
    } else if (sgOldKod->Row() >= 1) {
        sgOldKod->DeleteRow(sgOldKod->Row());
    }
    NumberOldCodes();
}

void RemarkPage::sbClearRemClick()
{
    sgOldKod->SetRowCount(2);
    sgOldKod->SetCells(0, 1, QStringLiteral("1"));
    // Row 1 outlives the shrinking, so its code has to be cleared separately.
    sgOldKod->SetCells(kOldCodeColumn, 1, QString());
}

void RemarkPage::sbOpenRemClick()
{
    TIniFile ini(SettingsFileName());
    const QString name = CurrentDialogs().OpenFile(
        QStringLiteral("Файл с кодами маркировки"), ini.ReadString(kApplication, kPathRemark, QString()),
        QStringLiteral("Файлы из Честного знака (*.csv)|*.csv| Текстовые файлы (*.txt)|*.txt"));
    if (name.isEmpty())
        return;
    // The folder is remembered before the file is read, so the next dialog starts there even if
    // this file turns out unusable.
    ini.WriteString(kApplication, kPathRemark, QFileInfo(name).absolutePath());
    QFile file(name);
    // A file that cannot be read, or is no text, leaves the grid as it was.
    std::optional<QStringList> codes;
    if (file.open(QIODevice::ReadOnly))
        codes = documents::OldCodesOfFile(file.readAll());
    if (!codes) {
        ShowMessage(QStringLiteral("Не удалось открыть файл с кодами маркировки"));
        return;
    }
    // Cleared only once the codes are at hand. Without this a file with no codes would leave the
    // old code in row 1.
    sbClearRemClick();
    sgOldKod->BeginUpdate();
    // One row more than the codes, for the titles, and at least 2: 5 codes give 6 rows, none gives
    // 2.
    sgOldKod->SetRowCount(std::max(2, int(codes->size()) + 1));
    for (int i = 0; i < codes->size(); ++i)
        sgOldKod->SetCells(kOldCodeColumn, i + 1, codes->at(i));
    NumberOldCodes();
    sgOldKod->EndUpdate();
}

// Reached from both Enter paths, the closed editor and the event filter; in both the code is
// already in the cell and is read back from there.
void RemarkPage::sgOldKodKeyPress()
{
    const int row = sgOldKod->Row();
    if (row < 1)
        return;
    QString code = sgOldKod->Cells(kOldCodeColumn, row);
    // Cut before the letter check, so only the part that is kept can cause a refusal.
    if (code.size() > documents::kOldCodeLength)
        code.truncate(documents::kOldCodeLength);
    if (documents::HasRussianLetter(code)) {
        ShowMessage(QStringLiteral("В считанном коде присутствуют русские символы. Переключите раскладку клавиатуры"));
        // The cell is emptied and the row stays current, so the same code can be scanned again in
        // place.
        sgOldKod->SetCells(kOldCodeColumn, row, QString());
        return;
    }
    sgOldKod->SetCells(kOldCodeColumn, row, code);
    // The row is added before the move, as from the last row there would be no next one. On a
    // fresh grid of 2 rows, Enter in row 1 gives 3 rows and makes row 2 current.
    sbAddRemClick();
    sgOldKod->SetRow(row + 1);
}

// Empty cells are kept as empty strings, so item 0 is row 1, item 1 is row 2 and so on. The blank
// row left after the last scan is in the list too.
QStringList RemarkPage::OldCodes() const
{
    QStringList codes;
    for (int r = 1; r < sgOldKod->RowCount(); ++r)
        codes << sgOldKod->Cells(kOldCodeColumn, r);
    return codes;
}

// Gathers the page for both the sending and the file. The result points at the given table instead
// of copying it, so the table must outlive the params.
documents::RemarkParams RemarkPage::Params(const StringTable &codes) const
{
    documents::RemarkParams p;
    p.INN_CZ = m_ctx.Inn();
    p.DateRemark = DateRemark->date();
    p.cbReasonRemark = cbReasonRemark->currentIndex();
    p.edTnVedRemark = edTnVedRemark->text();
    p.cbTnTab = cbTnTab->isChecked();
    p.cbSertDoc = cbSertDoc->isChecked();
    p.cbVidSert = cbVidSert->currentIndex();
    p.edSgrRemark = edSgrRemark->text();
    p.dtpSgrRemark = dtpSgrRemark->date();
    p.oldCodes = OldCodes();
    p.sgKod = &codes;
    return p;
}

// Repeats the check until it finds no problem, meets a stop or the user declines a question. The
// INN, cause, TN VED mode and old codes are read once; what a pass can change is read anew in the
// loop.
bool RemarkPage::CheckRemarkPage()
{
    documents::RemarkCheckParams p;
    p.inn = m_ctx.Inn();
    p.tnvedFromCards = cbTnTab->isChecked();
    p.cause = cbReasonRemark->currentIndex();
    p.oldCodes = OldCodes();
    // An "OK" to a question goes on from where the check stopped.
    for (;;) {
        p.sgKod = &m_ctx.Codes().Grid()->Table();
        p.tnved = edTnVedRemark->text();
        // Looked up without surrounding spaces, so that they alone cannot make a known number seem
        // missing from the reference.
        p.tnvedInReference = nk::FindInGroupTree(m_ctx.GroupCaption(), p.tnved.trimmed());
        const documents::RemarkCheck check = documents::CheckRemarkPage(p);
        // The trimmed text goes back into the field because Params later reads the number from
        // there.
        if (check.trimTnved)
            edTnVedRemark->setText(edTnVedRemark->text().trimmed());
        if (!check.problem)
            return true;
        // Searched from the window, since the control may lie outside this page. An empty name
        // means no field; given to findChild it could match an unrelated widget.
        QWidget *field =
            check.problem->control.isEmpty() ? nullptr : window()->findChild<QWidget *>(check.problem->control);
        if (field && check.paint)
            PaintColor(field, kRequiredColor);
        if (check.problem->kind == FormProblem::Kind::Stop) {
            if (!check.shownFirst.isNull())
                ShowMessage(check.shownFirst);
            ShowFormProblem(window(), check.problem);
            return false;
        }
        // The problem is a question here, and an answer other than OK ends the check as failed.
        if (CurrentDialogs().AskDialog(check.problem->message, MsgDlgType::Warning, mbOK | mbCancel) != mrOk)
            return false;
        if (check.runStatusCheck) {
            // Handles waiting events, such as the repaint after the closed dialog, before the code
            // table's check starts.
            QCoreApplication::processEvents();
            m_ctx.Codes().btnCheckClick();
            QCoreApplication::processEvents();
            // Records the answer for the next pass, as tnvedAccepted does for the other question,
            // so the check can go on beyond it.
            p.cardsChecked = true;
        } else {
            p.tnvedAccepted = true;
        }
    }
}

void RemarkPage::cbRemarkClick()
{
    if (!CheckRemarkPage())
        return;
    if (CurrentDialogs().AskDialog(documents::kSendToGisQuestion, MsgDlgType::Warning, mbOK | mbCancel) != mrOk)
        return;
    QCoreApplication::processEvents();
    // Built after the check, which may have trimmed the TN VED number or run the status check on
    // the code table.
    const QByteArray body = documents::RemarkBody(Params(m_ctx.Codes().Grid()->Table()));
    m_ctx.Sender().Send(QString::fromUtf8(body), QStringLiteral("LK_REMARK"), m_ctx.Thumbprint());
}

void RemarkPage::sbRemarkXMLClick()
{
    if (!CheckRemarkPage())
        return;
    // The suggested name joins the INN and today's date. Unlike sending, this road asks no
    // confirmation; cancelling the dialog ends it with nothing written.
    const QString chosen =
        CurrentDialogs().SaveFile(QStringLiteral("Сохранение файла для документа \"перемаркировка\""), QString(),
                                  QStringLiteral("Файл для загрузки в ЧЗ (*.xml)|*.xml"),
                                  QStringLiteral("Перемаркировка ИНН ") + m_ctx.Inn() + QStringLiteral("_")
                                      + Today().toString(QStringLiteral("dd.MM.yyyy")));
    if (chosen.isEmpty())
        return;
    // The adjusted name is used both for writing and in the closing message, so the user is told
    // the real file.
    const QString name = upload_xml::XmlFileName(chosen);
    // An empty text means the file was written; otherwise it is the message to show.
    const QString error = documents::WriteRemarkFile(name, Params(m_ctx.Codes().Grid()->Table()));
    if (!error.isEmpty()) {
        ShowMessage(error);
        return;
    }
    ShowMessage(upload_xml::FileWritten(QStringLiteral("Документ перемаркировки успешно записан в файл  "), name));
}

GridCellLook RemarkPage::sgOldKodDrawCell(int col, int row) const
{
    const QPalette palette = sgOldKod->palette();
    const bool fixed = row < sgOldKod->FixedRows() || col < sgOldKod->FixedCols();
    GridCellLook look{palette.color(fixed ? QPalette::Button : QPalette::Base),
                      palette.color(fixed ? QPalette::ButtonText : QPalette::Text), Qt::AlignLeft};
    // The title row is tested first, so the corner cell gets the title look and not that of the
    // numbers.
    if (row == 0) {
        look.text = QColor(0, 0, 128);
        look.alignment = Qt::AlignHCenter;
        look.bold = true;
    } else if (col == 0) {
        look.alignment = Qt::AlignRight;
    } else if (col == kOldCodeColumn && row == sgOldKod->Row()) {
        // The colour of the active group is taken, so the current row stays as marked when the
        // window loses focus.
        look.background = palette.color(QPalette::Active, QPalette::Highlight);
        look.text = Qt::white;
    }
    return look;
}

// Puts the page back to its full state first and then narrows it for the group, so nothing hidden
// for the previous group lingers. Without a group the full state remains.
void RemarkPage::ApplyGroup(const GroupProfile *group)
{
    static const QStringList reasons{QStringLiteral("Испорчен или утерян"),
                                     QStringLiteral("Ошибки описания"),
                                     QStringLiteral("Возврат по кассовому чеку"),
                                     QStringLiteral("Возврат интернет-продажи"),
                                     QStringLiteral("Возврат накладной от ЮЛ (ИП)"),
                                     QStringLiteral("Продажа приобретенного не для продажи"),
                                     QStringLiteral("Возврат из ЕАЭС")};
    m_ctx.ShowPage(this, true);
    cbSertDoc->show();
    // Brings the panel back in line with the box, as a group with bioCorrection hides the panel
    // without unticking it.
    cbSertDocClick();
    FillCombo(cbReasonRemark, reasons, 0);
    if (!group)
        return;
    if (group->remarkHidden)
        m_ctx.ShowPage(this, false);
    if (group->bioCorrection) {
        cbSertDoc->hide();
        pSertDoc->hide();
    }
    // Leaves the first two reasons, spoiled or lost and description errors. They keep positions 0
    // and 1, which matters because the cause is passed on by its index.
    if (group->shortRemarkReasons)
        FillCombo(cbReasonRemark, reasons.mid(0, 2), 0);
}

// Shares the line between the two buttons: 255 pixels for the file button beside a visible
// cbRemark, 540 when a held token has no codes, and 431 with no token.
void RemarkPage::ApplyToken(const TokenView &token)
{
    if (!token.held) {
        cbRemark->hide();
        sbRemarkXML->setFixedWidth(431);
        return;
    }
    cbRemark->setVisible(token.codes);
    sbRemarkXML->setFixedWidth(token.codes ? 255 : 540);
}

void RemarkPage::ApplyControls(const TableState &table)
{
    // Only the file button follows the table; cbRemark is governed by ApplyToken.
    sbRemarkXML->setEnabled(table.codes);
}

// Gives the same new page twice: through the result as a ShellPage and through named as its own
// type. The parent widget owns it.
ShellPage *MakeRemarkPage(PageContext &context, QWidget *parent, RemarkPage *&named)
{
    named = new RemarkPage(context, parent);
    return named;
}

void RemarkPage::StartUp(const QDateTime &now)
{
    sgOldKod->SetColWidths(0, 30);
    sgOldKod->SetColWidths(1, 406);
    sgOldKod->SetCells(0, 0, QStringLiteral("№"));
    // This title stands until cbReasonRemarkChange replaces it with the one for the chosen cause.
    sgOldKod->SetCells(1, 0, QStringLiteral("Предыдущий код (не обязательно)"));
    sgOldKod->SetCells(0, 1, QStringLiteral("1"));
    // Both dates start at the given moment; Params takes only their date part.
    DateRemark->setDateTime(now);
    dtpSgrRemark->setDateTime(now);
}
