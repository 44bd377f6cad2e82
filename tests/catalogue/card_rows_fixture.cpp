/*
 * Builds sample rows for the card table and brings them into a card form for tests. Prepared cards
 * are typed into the editor and saved with its button where the editor can make them, and are
 * otherwise written straight into the grid; listed cards and sets are always written straight in.
 * Each loader first clears the table and sets CardTableMode ("TK", "AL" or "NABOR"), then fills
 * the grid and shows the panels it needs. The click helpers work on the rows of a table already
 * loaded.
 */
#include "catalogue/card_rows_fixture.h"

#include "catalogue/card_form.h"
#include "catalogue/core/card_editor_rules.h"
#include "core/string_table.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

// Cells that are not parameters are the same for all sample cards, apart from two derived ones.
// The article takes the last three digits of the GTIN, so 4600000000107 gives A-107, and the
// commodity code is the group followed by six digits, so 6203 gives 6203423100.
QStringList PreparedCard(const QString &group, const QString &name, const QString &brand, const QString &gtin,
                         const QString &kind)
{
    // Makes 31 empty cells, the width of the prepared table. Cell 13 and cells 18 to 30 are not
    // filled below, so these cards need none of the optional fields.
    QStringList cells(31);
    cells[0] = group;
    cells[1] = name;
    cells[2] = brand;
    cells[3] = QStringLiteral("Артикул");
    cells[4] = QStringLiteral("A-") + gtin.right(3);
    cells[5] = QStringLiteral("БРЮКИ");
    cells[6] = QStringLiteral("СИНИЙ");
    cells[7] = QStringLiteral("МУЖСКОЙ");
    cells[8] = QStringLiteral("РОССИЯ");
    cells[9] = QStringLiteral("48");
    cells[10] = QStringLiteral("ХЛОПОК 100%");
    cells[11] = group + QStringLiteral("423100");
    cells[12] = QStringLiteral("ТР ТС 017/2011 \"О безопасности продукции легкой промышленности\"");
    cells[14] = gtin;
    cells[15] = kind;
    cells[16] = QStringLiteral("RU");
    cells[17] = QStringLiteral("Брюки, бриджи, шорты");
    return cells;
}

// The rows include the title row. The size is set before the cells are written, and BeginUpdate
// has to be matched by EndUpdate.
void FillGrid(StringGrid *grid, int cols, const QList<QStringList> &rows)
{
    grid->BeginUpdate();
    grid->SetColCount(cols);
    grid->SetRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row)
        grid->SetRows(row, rows[row]);
    grid->EndUpdate();
}

const nk::CardDescriptor &DescriptorOf(const CardForm *form)
{
    return form->Descriptor();
}

QWidget *Field(CardForm *form, const char *name)
{
    return form->FieldByName(QString::fromLatin1(name));
}

QComboBox *Box(CardForm *form, const char *name)
{
    return qobject_cast<QComboBox *>(Field(form, name));
}

// Whether the editor makes this row as it stands without a question.
bool Typeable(const CardForm *form, const QStringList &row)
{
    const nk::CardDescriptor &d = DescriptorOf(form);
    // Comes first because the loop below indexes the row by the descriptor's columns.
    if (row.size() < d.columns.size())
        return false;
    nk::EditorValues values;
    // The group in cell 0 decides the layout. In the other layout some columns belong to a
    // different editor field, so the values have to be gathered under that field's name for the
    // check to see them.
    const bool linen = nk::OtherLayout(d, row[0]);
    for (int c = 0; c < d.columns.size(); ++c) {
        const nk::CardColumn &col = d.columns[c];
        const char *source = linen && *col.otherSourceField ? col.otherSourceField : col.sourceField;
        if (*source)
            values.insert(QString::fromLatin1(source), row[c]);
    }
    const QString kind = row[15];
    const bool unit = kind == QStringLiteral("Единица товара") || kind == QStringLiteral("Комплект");
    // Only a unit, a set or a technical card can be typed; any other kind goes straight into the
    // grid.
    if (!unit && kind != QStringLiteral("Техническая карточка"))
        return false;
    // The card has to pass the check without a message, and a technical card must have no GTIN.
    if (!nk::CheckCard(d, values, true).message.isEmpty() || (!unit && !row[14].isEmpty()))
        return false;
    // Typed cells come back trimmed; the country is chosen by its code.
    for (const QString &cell : row)
        if (cell != cell.trimmed())
            return false;
    // TypeCardRow looks the country up by its two-letter code, so a country given by name cannot
    // be chosen.
    if (!row[16].isEmpty() && row[16].size() != 2)
        return false;
    return true;
}

// Whether the table takes the row as a card: listed cards are replaced by it, prepared
// ones must not refuse it.
bool TableTakes(const CardForm *form, const QStringList &row)
{
    const nk::CardDescriptor &d = DescriptorOf(form);
    nk::EditorValues values;
    // value() gives an empty string for a cell that is missing. That matters because
    // LoadPreparedCards calls this before Typeable has checked the length of the row.
    values.insert(nk::FieldOfRole(d, nk::FieldRole::TnvedGroup), row.value(0));
    values.insert(nk::FieldOfRole(d, nk::FieldRole::Gtin), row.value(14));
    // Only prepared cards, mode "TK", are held against the rows already in the table.
    return form->CardTableMode != QLatin1String("TK") || nk::AddRefusal(d, form->sgNK->Table(), values).isEmpty();
}

} // namespace

bool ChooseEntry(QComboBox *box, const QString &start, Qt::MatchFlags match)
{
    const int index = box->findText(start, match);
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so it
    // is emitted by hand for the form's handlers to run.
    emit box->activated(index);
    return true;
}

void TypeOver(QWidget *control, const QString &text)
{
    // In an editable combo box the text belongs to the inner line edit, so the keys go there.
    QWidget *target = control;
    if (auto *box = qobject_cast<QComboBox *>(control); box && box->lineEdit())
        target = box->lineEdit();
    // Selected from the end to the start with keys that type nothing, so a digits-only box takes them too.
    if (qobject_cast<QPlainTextEdit *>(target)) {
        // In a text of several lines, End and Home alone stay within one line. With Ctrl they
        // reach the ends of the whole text.
        QTest::keyClick(target, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
        QTest::keyClick(target, Qt::Key_End);
        QTest::keyClick(target, Qt::Key_Home, Qt::ShiftModifier);
    }
    // Removes the selected text, so typing an empty string leaves the field empty.
    QTest::keyClick(target, Qt::Key_Delete);
    for (const QChar ch : text) {
        // Qt's codes for printable ASCII keys are those of the capital letters, so "a" is sent as
        // Key_A. A Cyrillic letter goes as an unknown key, and the text of the event carries the
        // character.
        const auto key = ch.unicode() < 128 ? Qt::Key(ch.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, target, key, QString(ch), Qt::NoModifier);
    }
}

// True means that the button was clicked, not that the table took the card: the caller has to
// compare row counts. False may come after some fields were already changed, as a list can turn
// out to lack an entry halfway through.
bool TypeCardRow(CardForm *form, const QStringList &row)
{
    if (!form->isVisible() || !Typeable(form, row))
        return false;
    const bool linen = nk::OtherLayout(form->Descriptor(), row[0]);
    if (!ChooseEntry(Box(form, "cbTnved_G"), row[0])
        || !ChooseEntry(Box(form, "cbTovarGtin"), row[15], Qt::MatchExactly))
        return false;
    auto *own = qobject_cast<QCheckBox *>(Field(form, "ckbMy"));
    if (!own->isChecked())
        QTest::keyClick(own, Qt::Key_Space);
    auto *optional = qobject_cast<QCheckBox *>(Field(form, "cbNotMandat"));
    bool extra = false;
    // Columns 18 to 28 hold the optional fields. One filled cell among them is enough to need the
    // optional part switched on.
    for (int c = 18; c <= 28; ++c)
        extra = extra || !row[c].isEmpty();
    // Space toggles the box, so it is pressed only when the present state differs from the wanted
    // one.
    if (optional->isChecked() != extra)
        QTest::keyClick(optional, Qt::Key_Space);
    auto *noSert = qobject_cast<QCheckBox *>(Field(form, "cbNoSert"));
    if (noSert->isChecked() != !row[18].isEmpty())
        QTest::keyClick(noSert, Qt::Key_Space);

    // Pairs fields with columns. The two layouts order columns 8 to 10 differently: in the other
    // layout column 9 is the composition and 10 the size, otherwise it is the reverse. Columns 0,
    // 1, 2, 15, 16, 21 and 23 are missing because they are set outside this table.
    const struct {
        const char *field;
        int col;
        bool list;
    } typed[] = {
        {"cbArtikul", 3, true},
        {"edArtikul", 4, false},
        {"ACcbVid", 5, false},
        {"ACcbColor", 6, false},
        {"cbPol", 7, true},
        {linen ? "ACcbTextil" : "acCbSizeType", 8, !linen},
        {linen ? "mmSostav" : "ACcbSize", 9, false},
        {linen ? "ACcbSize" : "mmSostav", 10, false},
        {"edTNVED", 11, false},
        {"cbStandart", 12, true},
        {"ACcbVidMy", 13, false},
        {"acGtinBox", 14, false},
        {"cbKategoriya", 17, true},
        {"edOtkP", 18, false},
        {"edSGR", 19, false},
        {"edDS", 20, false},
        {"edSS", 22, false},
        {"edProduser", 24, false},
        {"edImporter", 25, false},
        {"edKodProd", 26, false},
        {"edRost", 27, false},
        {"cbAge", 28, true},
    };
    for (const auto &t : typed) {
        QWidget *w = Field(form, t.field);
        auto *list = qobject_cast<QComboBox *>(w);
        if (!t.list) {
            TypeOver(w, row[t.col]);
        } else if (!row[t.col].isEmpty() || list->findText(QString()) >= 0) {
            // An empty cell chooses a list's empty entry; a list without one keeps its entry.
            if (!ChooseEntry(list, row[t.col], Qt::MatchExactly))
                return false;
        }
    }
    // Only filled dates are set; for an empty cell the picker keeps the date it shows.
    for (const auto &[picker, col] : {std::pair{"tDS", 21}, std::pair{"tSS", 23}})
        if (!row[col].isEmpty())
            qobject_cast<QDateTimeEdit *>(Field(form, picker))
                ->setDate(QDate::fromString(row[col], QStringLiteral("dd.MM.yyyy")));
    // The entries hold the code between a bracket and a bar, so RU is searched for as "(RU|". The
    // two signs keep the letters from matching inside a country's name.
    auto *country = Box(form, "ACcbCountry");
    if (row[16].isEmpty())
        TypeOver(country, QString());
    else if (!ChooseEntry(country, QLatin1Char('(') + row[16] + QLatin1Char('|'), Qt::MatchContains))
        return false;
    // The name and brand are typed after all other fields, so they replace whatever the earlier
    // choices may have put there.
    TypeOver(Field(form, "mmNK"), row[1]);
    TypeOver(Field(form, "ACcbBrand"), row[2]);
    QTest::mouseClick(form->sbSaveGtin, Qt::LeftButton);
    return true;
}

// Covers GTINs of 13 and 8 digits and a technical card without a GTIN, all in one group.
QList<QStringList> PreparedCardRows()
{
    const QString unit = QStringLiteral("Единица товара");
    return {
        PreparedCard(QStringLiteral("6203"), QStringLiteral("Брюки мужские"), QStringLiteral("Север"),
                     QStringLiteral("4600000000107"), unit),
        PreparedCard(QStringLiteral("6203"), QStringLiteral("Брюки детские"), QStringLiteral("Знак качества"),
                     QStringLiteral("46000019"), unit),
        PreparedCard(QStringLiteral("6203"), QStringLiteral("Брюки женские"), QStringLiteral("Юг"), QString(),
                     QStringLiteral("Техническая карточка")),
        PreparedCard(QStringLiteral("6203"), QStringLiteral("Брюки рабочие"), QStringLiteral("Запад"),
                     QStringLiteral("4600000000091"), unit),
    };
}

QList<QStringList> ListedCardRows()
{
    QList<QStringList> rows{{QStringLiteral("№"), QStringLiteral("GTIN"), QStringLiteral("Наименование"),
                             QStringLiteral("Товарный знак"), QStringLiteral("Статус"),
                             QStringLiteral("Подробный статус"), QStringLiteral("ID Товара"), QStringLiteral("Дата"),
                             QStringLiteral("Время")}};
    const struct {
        const char *name;
        const char *brand;
        const char *status;
        const char *detail;
    } cards[] = {
        {"Футболка мужская", "Север", "Опубликована", "Опубликована"},
        {"Платье \"Лето\" летнее", "Мода", "Черновик", "Черновик"},
        {"Брюки", "Север", "Черновик", "Черновик, Требует изменений"},
        {"Куртка", "Юг", "Требует изменений", "Требует изменений"},
        {"Шарф", "Юг", "На модерации", "На модерации"},
        {"Носки", "Восток", "Ожидает подписания", "Ожидает подписания"},
        {"Шапка", "Восток", "В архиве", "В архиве"},
        {"Перчатки", "Запад", "Неизвестный статус", "Неизвестный статус"},
        {"Пальто", "Запад", "Опубликована", "Опубликована"},
        {"Свитер", "Север", "Опубликована", "Опубликована"},
        {"Майка", "Юг", "Черновик", "Черновик"},
    };
    int number = 0;
    // The GTIN is a fixed start of eight digits and the card's number times ten padded to five:
    // card 1 gets 4600000000010 and card 11 gets 4600000000110. Times run from 10:01 to 10:11, so
    // each row can be told apart.
    for (const auto &c : cards) {
        ++number;
        rows.append({QString::number(number), QStringLiteral("46000000%1").arg(number * 10, 5, 10, QLatin1Char('0')),
                     QString::fromUtf8(c.name), QString::fromUtf8(c.brand), QString::fromUtf8(c.status),
                     QString::fromUtf8(c.detail), QStringLiteral("good-%1").arg(number), QStringLiteral("01.12.2026"),
                     QStringLiteral("10:%1").arg(number, 2, 10, QLatin1Char('0'))});
    }
    return rows;
}

// The last row leaves the cells of the set itself empty and gives only a GTIN and a quantity: it
// is a further item of the set above it.
QList<QStringList> SetRows()
{
    return {
        {QStringLiteral("ГТИН набора"), QStringLiteral("Название набора"), QStringLiteral("Товарный знак"),
         QStringLiteral("ТН ВЭД"), QStringLiteral("Состав набора"), QStringLiteral("ГТИН в составе набора"),
         QStringLiteral("Количество в наборе")},
        {QStringLiteral("4600000000503"), QStringLiteral("Набор носков"), QStringLiteral("Север"),
         QStringLiteral("6115950000"), QStringLiteral("Носки"), QStringLiteral("4600000000107"), QStringLiteral("2")},
        {QString(), QString(), QString(), QString(), QString(), QStringLiteral("4600000000091"), QStringLiteral("1")}};
}

void LoadPreparedCards(CardForm *form, const QList<QStringList> &rows)
{
    form->ClearSgNk();
    form->CardTableMode = QStringLiteral("TK");
    for (const QStringList &row : rows) {
        // The index at which the next card has to land, whether it is typed or written.
        const int at = form->sgNK->RowCount();
        // The order matters: the typing, which changes the form, starts only if the table would
        // take the card. A row count that has not grown by exactly one means that the save did not
        // add it, and the row is then written below.
        if (TableTakes(form, row) && TypeCardRow(form, row) && form->sgNK->RowCount() == at + 1) {
            // What the editor can't make as the row has it (a list that holds no such entry)
            // stays as the row has it.
            if (form->sgNK->Rows(at) != row)
                form->sgNK->SetRows(at, row);
            continue;
        }
        form->sgNK->SetColCount(31);
        form->sgNK->SetRowCount(at + 1);
        form->sgNK->SetRows(at, row);
    }
    form->sgNK->SetGridLineWidth(1);
    form->AutoSizeCardTable(1);
    form->TitleSgNK();
    form->AutoSizeCardTable(0);
    for (QAction *a : {form->N1, form->N2})
        a->setVisible(false);
    form->nDelKart->setVisible(true);
    form->pSearsh->show();
    form->pSignAll->hide();
}

void LoadListedCards(CardForm *form, const QList<QStringList> &rows)
{
    form->ClearSgNk();
    form->CardTableMode = QStringLiteral("AL");
    // The shadow grid gets the same rows as the visible one, title row included, so the two agree
    // from the start.
    FillGrid(form->sgNkShad, 9, rows);
    FillGrid(form->sgNK, 9, rows);
    form->sgNK->SetGridLineWidth(1);
    form->AutoSizeCardTable(0);
    form->sgNK->SetFixedCols(1);
    // LoadPreparedCards hides N1 and N2, so they are shown again here in case the form held
    // prepared cards before.
    for (QAction *a : {form->N1, form->N2, form->nDelKart})
        a->setVisible(true);
    form->pStatNK->show();
    form->sbRek->show();
    form->pSearsh->show();
}

void ClickCardRow(CardForm *form, int row)
{
    const QModelIndex cell = form->sgNK->model()->index(row, 2);
    // A cell out of view has no place in the viewport to click, so it is scrolled in before its
    // rectangle is asked for.
    form->sgNK->scrollTo(cell);
    QTest::mouseClick(form->sgNK->viewport(), Qt::LeftButton, {}, form->sgNK->visualRect(cell).center());
}

void ReadListedRow(CardForm *form, int row)
{
    ClickCardRow(form, row);
    const QModelIndex cell = form->sgNK->model()->index(row, 2);
    // The single click before this has already scrolled the row into view, so the rectangle can be
    // used as it is.
    QTest::mouseDClick(form->sgNK->viewport(), Qt::LeftButton, {}, form->sgNK->visualRect(cell).center());
}

void LoadSets(CardForm *form, const QList<QStringList> &rows)
{
    form->ClearSgNk();
    form->CardTableMode = QStringLiteral("NABOR");
    FillGrid(form->sgNK, 7, rows);
    form->sgNK->SetGridLineWidth(1);
    form->AutoSizeCardTable(0);
    form->pSearsh->show();
}
