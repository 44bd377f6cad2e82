/*
 * Lets the user choose where the printed bar code comes from and which EAN-13 it carries. FormShow
 * fills the widgets from one section of the settings file, and only SpeedButton1Click writes that
 * section back. While the dialog is open, changes flow one way: the prefix and the number rebuild
 * edEAN, and a change of edEAN redraws the picture. The code is also shared with the LabelPrinting
 * object: FormActivate takes it from there and FormClose returns it on every close that goes
 * through done.
 */
#include "labels/ean_form.h"

#include "codes/code_table.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "labels/core/ean13.h"
#include "labels/core/symbols.h"
#include "labels/label_printing.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kMarkEan = QStringLiteral("MarkEAN");
// Used when the setting is missing or too short. It splits into prefix 29, number 0000000001 and
// check digit 8: 2*1 + 9*3 + 1*3 = 32, and 8 more makes a multiple of ten.
const QString kFirstEan13 = QStringLiteral("2900000000018");
const QString kChooseColumn = QStringLiteral("Выберите колонку, из которой нужно получить EAN-13");
const QString kColumnLength = QStringLiteral("Не все данные в выбранной Вами колонке равны 13 символам\r\n"
                                             "Попробуйте выбрать другую или исправьте ошибки");
const QString kColumnNumbers = QStringLiteral("Выбранная Вами колонка содержит не числовые данные\r\n"
                                              "Попробуйте выбрать другую или исправьте ошибки");
// The bar-code picture, wide enough for two pixels a module.
constexpr int kImageWidth = 240;
constexpr int kImageHeight = 110;

// The pattern also matches no digits at all, so the field can be emptied while typing. The edit is
// the validator's parent and frees it.
void DigitsOnly(QLineEdit *edit, int maxLength)
{
    edit->setMaxLength(maxLength);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

} // namespace

TEANForm::TEANForm(labels::LabelPrinting &printing, QWidget *parent) : ActivatedDialog(parent), m_printing(printing)
{
    setObjectName(QStringLiteral("EANForm"));
    setWindowTitle(QStringLiteral("Настройка печати штриховых кодов"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    ui::Make(rb0, "rb0", QStringLiteral("Выделять EAN13 из Gtin в таблице"), this);
    ui::Make(rb1, "rb1", QStringLiteral("Печатать одинаковый штрих-код на каждой этикетке"), this);
    ui::Make(rb2, "rb2", QStringLiteral("Печатать новый штрих-код на каждой этикетке"), this);
    ui::Make(rb3, "rb3", QStringLiteral("Брать штрих-код из колонки в таблице"), this);
    for (QRadioButton *rb : {rb0, rb1, rb2, rb3})
        layout->addWidget(rb);
    cbEanCol = ui::Combo("cbEanCol", this);
    cbEanCol->setPlaceholderText(kChooseColumn);
    layout->addWidget(cbEanCol);
    ui::Make(cbNotEan, "cbNotEan", QStringLiteral("Печать штрих-кодов, отличных от EAN-13"), this);
    layout->addWidget(cbNotEan);

    auto *fields = new QFormLayout;
    cbPref = ui::Combo("cbPref", this, true);
    // These are only suggestions: the box is editable, so other digits can be typed, and NoInsert
    // keeps them out of the list.
    for (int p = 20; p <= 29; ++p)
        cbPref->addItem(QString::number(p));
    cbPref->setInsertPolicy(QComboBox::NoInsert);
    DigitsOnly(cbPref->lineEdit(), 2);
    fields->addRow(QStringLiteral("Префикс ШК: "), cbPref);
    edNmEAN = ui::Edit("edNmEAN", this);
    // Two prefix digits, ten digits here and the check digit make the 13 of an EAN-13.
    DigitsOnly(edNmEAN, 10);
    fields->addRow(QStringLiteral("Порядковый номер: "), edNmEAN);
    layout->addLayout(fields);
    edEAN = ui::Edit("edEAN", this);
    layout->addWidget(edEAN);
    ui::Make(imgEan, "imgEan", this);
    imgEan->setFixedSize(kImageWidth, kImageHeight);
    layout->addWidget(imgEan, 0, Qt::AlignHCenter);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    SpeedButton1 = ui::Tool("SpeedButton1", QStringLiteral("Сохранить"), this);
    SpeedButton2 = ui::Tool("SpeedButton2", QStringLiteral("Отмена"), this);
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    layout->addLayout(buttons);
    // The dialog follows its size hint, so it shrinks and grows as the rb handlers hide and show
    // the column list and the tick box.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // clicked comes from the user and not from setChecked, which is why FormShow calls the
    // matching handler itself.
    connect(rb0, &QRadioButton::clicked, this, &TEANForm::rb0Click);
    connect(rb1, &QRadioButton::clicked, this, &TEANForm::rb1Click);
    connect(rb2, &QRadioButton::clicked, this, &TEANForm::rb2Click);
    connect(rb3, &QRadioButton::clicked, this, &TEANForm::rb3Click);
    // A choice of the user's; filling the list selects nothing and checks nothing.
    connect(cbEanCol, qOverload<int>(&QComboBox::activated), this, &TEANForm::cbEanColChange);
    connect(cbPref, &QComboBox::editTextChanged, this, &TEANForm::cbPrefChange);
    connect(edNmEAN, &QLineEdit::textChanged, this, &TEANForm::edNmEANChange);
    connect(edEAN, &QLineEdit::textChanged, this, &TEANForm::edEANChange);
    connect(SpeedButton1, &QToolButton::clicked, this, &TEANForm::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TEANForm::SpeedButton2Click);
    FormCreate();
}

// The INN is trimmed first, so one made only of blanks also falls back to the common section.
QString TEANForm::Section() const
{
    const QString inn = m_printing.Context().Inn().trimmed();
    return inn.isEmpty() ? kMarkEan : inn;
}

void TEANForm::FormShow()
{
    TPlatformIniFile ini(SettingsFileName());
    const QString section = Section();

    // A missing mode counts as 0, and a value other than 0, 1 or 2 ends up as mode 3.
    const QString mode = ReadSetting(ini, keys::EanMode(section), QStringLiteral("0"));
    if (mode == QLatin1String("0")) {
        rb0->setChecked(true);
        rb0Click();
    } else if (mode == QLatin1String("1")) {
        rb1->setChecked(true);
        rb1Click();
    } else if (mode == QLatin1String("2")) {
        rb2->setChecked(true);
        rb2Click();
    } else {
        rb3->setChecked(true);
        rb3Click();
    }
    cbNotEan->setChecked(ini.ReadBool(section, QStringLiteral("NotEan"), false));

    QString ean = ReadSetting(ini, keys::Ean13(section), kFirstEan13);
    if (ean.size() < 3)
        ean = kFirstEan13;
    // The prefix goes in last, so the number alone builds nothing.
    cbPref->setEditText(QString());
    bool ok = false;
    // Cuts off the two prefix digits and the last digit: 2900000000018 gives 0000000001, shown as
    // 1. Ten digits can exceed 32 bits, hence qint64. A middle part that is no number becomes 1.
    const qint64 number = ean.mid(2, ean.size() - 3).toLongLong(&ok);
    edNmEAN->setText(ok ? QString::number(number) : QStringLiteral("1"));
    cbPref->setEditText(ean.left(2));

    // The list is filled in every mode, because the saved column is selected below even while the
    // list is hidden.
    FillColumns();
    int column = ini.ReadString(section, QStringLiteral("EAN_Col"), QStringLiteral("-1")).toInt(&ok);
    if (!ok)
        column = -1;
    // A saved index past the end of the current table selects nothing.
    cbEanCol->setCurrentIndex(column >= 0 && column < cbEanCol->count() ? column : -1);
}

// The code held by the print object replaces the one FormShow built. The picture is redrawn
// explicitly, since setting an equal text emits no textChanged.
void TEANForm::FormActivate()
{
    edEAN->setText(m_printing.CountedEan13());
    edEANChange();
}

// Runs for Cancel too, because reject also ends in done; only the settings file is then left as it
// was.
void TEANForm::FormClose()
{
    m_printing.SetCountedEan13(edEAN->text());
}

void TEANForm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

// When the parts build no code, edEAN keeps its former text. Nothing flows back: typing in edEAN
// leaves the prefix and the number alone.
void TEANForm::cbPrefChange()
{
    const QString ean = labels::BuildEan13(cbPref->currentText(), edNmEAN->text());
    if (!ean.isEmpty())
        edEAN->setText(ean);
}

void TEANForm::edEANChange()
{
    QImage picture(imgEan->size(), QImage::Format_RGB32);
    picture.fill(palette().color(QPalette::Button));
    {
        // The inner block ends the painter before the picture is converted to a pixmap.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing, false);
        // A text that is no EAN-13 leaves the picture empty.
        labels::PaintSymbol(painter, labels::EncodeEan13(edEAN->text()), QRectF(picture.rect()), false);
    }
    imgEan->setPixmap(QPixmap::fromImage(picture));
}

// Hiding cbNotEan does not untick it, so its state is still saved in this mode.
void TEANForm::rb0Click()
{
    cbEanCol->hide();
    cbNotEan->hide();
}

void TEANForm::rb1Click()
{
    cbEanCol->hide();
    cbNotEan->show();
}

void TEANForm::rb2Click()
{
    cbEanCol->hide();
    cbNotEan->hide();
}

// Refilling drops an earlier selection, so the column has to be chosen again after each click.
void TEANForm::rb3Click()
{
    cbEanCol->show();
    cbNotEan->show();
    FillColumns();
}

void TEANForm::FillColumns()
{
    cbEanCol->clear();
    const StringGrid *titles = m_printing.Context().Codes().Titles();
    // One entry is added per column, with an empty caption if there is no title row, so the list
    // index is the column index.
    for (int c = 0; c < titles->ColCount(); ++c)
        cbEanCol->addItem(titles->RowCount() > 0 ? titles->Cells(c, 0) : QString());
    cbEanCol->setCurrentIndex(-1);
}

// Lengths are checked over all rows before numbers, so a column that fails both gets the length
// message. An empty table passes.
void TEANForm::cbEanColChange()
{
    const int column = cbEanCol->currentIndex();
    if (cbNotEan->isChecked() || column < 0)
        return;
    const StringGrid *grid = m_printing.Context().Codes().Grid();
    // A column the code grid does not have reads as empty text and so fails the length check.
    const auto cell = [&](int row) { return column < grid->ColCount() ? grid->Cells(column, row) : QString(); };
    const auto refuse = [&](const QString &message) {
        CurrentDialogs().ShowMessage(message);
        cbEanCol->setCurrentIndex(-1);
    };
    for (int r = 0; r < grid->RowCount(); ++r) {
        const qsizetype length = cell(r).size();
        if (length != 13 && length != 15)
            return refuse(kColumnLength);
    }
    for (int r = 0; r < grid->RowCount(); ++r) {
        bool ok = false;
        cell(r).toLongLong(&ok);
        if (!ok)
            return refuse(kColumnNumbers);
    }
}

void TEANForm::SpeedButton1Click()
{
    m_printing.SetCountedEan13(edEAN->text());
    const int mode = rb0->isChecked() ? 0 : rb1->isChecked() ? 1 : rb2->isChecked() ? 2 : 3;
    {
        TPlatformIniFile ini(SettingsFileName());
        const QString section = Section();
        WriteSetting(ini, keys::Ean13(section), edEAN->text());
        ini.WriteBool(section, QStringLiteral("NotEan"), cbNotEan->isChecked());
        WriteSetting(ini, keys::EanMode(section), QString::number(mode));
        // Other modes leave the saved column untouched, so it is there when mode 3 is next chosen.
        if (mode == 3)
            ini.WriteString(section, QStringLiteral("EAN_Col"), QString::number(cbEanCol->currentIndex()));
    }
    BarcodeMode = mode;
    if (mode == 3)
        m_printing.EanColumn = cbEanCol->currentIndex();
    accept();
}

void TEANForm::SpeedButton2Click()
{
    reject();
}
