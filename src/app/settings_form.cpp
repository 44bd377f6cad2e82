/*
 * Builds the settings dialog in code and moves two values, the pdf resolution and a print switch,
 * between the settings file and the controls. Showing the dialog loads them; the save button
 * checks the resolution, writes both and closes, while the close button writes nothing. The
 * resolution can be typed, so it is guarded twice. A key filter drops characters that aren't
 * digits, and saving tests the whole text, because text pasted with the mouse never passes the
 * filter.
 */
#include "app/settings_form.h"

#include "core/settings_keys.h"
#include "core/text_helpers.h"
#include "platform/dialogs.h"
#include "platform/gui/qt_dialogs.h"
#include "platform/ini_file.h"
#include "widgets/form_builder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace {
// The fallback in three places: the first fill, an unusable stored value and a refused save.
const QString kDefaultDpi = QStringLiteral("200");
} // namespace

TSettingsForm::TSettingsForm(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Расширенные настройки приложения"));
    auto *layout = new QVBoxLayout(this);

    auto *pdf = new QGroupBox(QStringLiteral("Распознавание кодов из pdf"), this);
    auto *pdfLayout = new QVBoxLayout(pdf);
    auto *dpiRow = new QHBoxLayout;
    dpiRow->addWidget(new QLabel(QStringLiteral("Качество pdf: "), pdf));
    ui::Make(cbPdfDpi, "cbPdfDpi", pdf);
    cbPdfDpi->setEditable(true);
    // Without this, Return would add the typed text to the list of presets.
    cbPdfDpi->setInsertPolicy(QComboBox::NoInsert);
    cbPdfDpi->addItems({QStringLiteral("600"), QStringLiteral("300"), QStringLiteral("200"), QStringLiteral("150"),
                        QStringLiteral("100"), QStringLiteral("50")});
    cbPdfDpi->setCurrentText(kDefaultDpi);
    // A key can reach the combo box or its inner line edit, so both are filtered. lineEdit() is
    // null until setEditable(true) has run.
    cbPdfDpi->installEventFilter(this);
    cbPdfDpi->lineEdit()->installEventFilter(this);
    dpiRow->addWidget(cbPdfDpi);
    dpiRow->addWidget(new QLabel(QStringLiteral("dpi"), pdf));
    dpiRow->addStretch();
    pdfLayout->addLayout(dpiRow);
    for (const char *note : {"По умолчанию 200. Оптимально для распознавания  этикеток из честного знака",
                             "При ошибках Invalid Floating Point Operation уменьшите значение",
                             "Если  импортируется кодов меньше, чем в pdf, то увеличьте значение"})
        pdfLayout->addWidget(new QLabel(QString::fromUtf8(note), pdf));
    layout->addWidget(pdf);

    auto *print = new QGroupBox(QStringLiteral("Печать этикеток"), this);
    auto *printLayout = new QVBoxLayout(print);
    ui::Make(cbPrintProgress, "cbPrintProgress", QStringLiteral("Печатать этикетки сразу, без ожидания подготовки "),
             print);
    printLayout->addWidget(cbPrintProgress);
    layout->addWidget(print);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    ui::Make(sbSave, "sbSave", QStringLiteral("Запомнить"), this);
    ui::Make(csClose, "csClose", QStringLiteral("Закрыть окно"), this);
    buttons->addWidget(sbSave);
    buttons->addWidget(csClose);
    layout->addLayout(buttons);

    connect(sbSave, &QPushButton::clicked, this, &TSettingsForm::sbSaveClick);
    connect(csClose, &QPushButton::clicked, this, &TSettingsForm::csCloseClick);
}

// Each showing reads the file again, so edits that weren't saved are dropped.
void TSettingsForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormActivate();
}

void TSettingsForm::FormActivate()
{
    TPlatformIniFile ini(SettingsFileName());
    // A missing value gives 200, and so does one that isn't a number, such as "20a"; a stored
    // "300" stays.
    QString dpi = ReadSetting(ini, keys::PdfDpi, kDefaultDpi);
    if (!IsDigits(dpi))
        dpi = kDefaultDpi;
    cbPdfDpi->setCurrentText(dpi);
    cbPrintProgress->setChecked(ReadSettingBool(ini, keys::Progress, true));
}

bool TSettingsForm::cbPdfDpiKeyPress(QKeyEvent *event)
{
    // Backspace, Return and the like carry a control character as their text, so the digit test
    // below would swallow them.
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    // Dialog keys: focus moves, default button, close.
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: return false;
    default: break;
    }
    const QString text = event->text();
    // Keys without a character (arrows, Home ...) edit as usual.
    if (text.isEmpty())
        return false;
    // "5" passes and "a" is taken away. The explicit range admits ASCII digits only, where
    // QChar::isDigit would also accept those of other scripts.
    return !(text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9'));
}

bool TSettingsForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == cbPdfDpi || watched == cbPdfDpi->lineEdit()))
        return cbPdfDpiKeyPress(static_cast<QKeyEvent *>(event));
    return QDialog::eventFilter(watched, event);
}

// A refused text such as "30x" is replaced by 200 and the dialog stays open. The check comes
// before both writes, so a refusal stores neither value.
void TSettingsForm::sbSaveClick()
{
    const QString dpi = cbPdfDpi->currentText();
    if (!IsDigits(dpi)) {
        ShowMessage(QStringLiteral("Разрешение должно быть целым числом"));
        cbPdfDpi->setCurrentText(kDefaultDpi);
        return;
    }
    TPlatformIniFile ini(SettingsFileName());
    WriteSetting(ini, keys::PdfDpi, dpi);
    WriteSettingBool(ini, keys::Progress, cbPrintProgress->isChecked());
    accept();
}

void TSettingsForm::csCloseClick()
{
    reject();
}

void ShowSettingsForm()
{
    // Frees the dialog as soon as exec returns instead of leaving it to its parent. The result
    // isn't needed, as sbSaveClick has done the writing by then.
    auto form = std::make_unique<TSettingsForm>(DialogOwner());
    form->exec();
}
