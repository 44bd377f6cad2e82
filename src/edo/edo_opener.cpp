// The main window's opener of the outgoing-УПД window for an УПД file whose VAT rates change.
#include "edo/edo_opener.h"

#include "codes/code_table.h"
#include "core/settings_keys.h"
#include "core/sign_state.h"
#include "core/text_helpers.h"
#include "edo/edo_out_form.h"
#include "pages/page_context.h"
#include "platform/cp1251.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>

namespace {

const SettingKey kPathDM{"Application", "PathDM"};
// Well above any УПД of 10 000 goods lines; a bigger file is no УПД to edit here.
constexpr qint64 kLargestUpdFile = qint64(200) << 20;

} // namespace

void xml1Click(PageContext &main)
{
    if (!EDO_OutForm)
        return;
    TIniFile ini(SettingsFileName());
    const QString name = CurrentDialogs().OpenFile(QStringLiteral("Выбор файла УПД"), ReadSetting(ini, kPathDM),
                                                   QStringLiteral("Файл УПД|*.xml"));
    if (name.isEmpty())
        return;
    WriteSetting(ini, kPathDM, QFileInfo(name).absolutePath());
    // The code table stays as it is: the file is an УПД of its own, not codes to work on.
    ShowXmlInUpdWindow(name, QStringLiteral("xmlDM"), [&main, &name] {
        main.Codes().StatusPanel(0)->setText(QStringLiteral("Загружен файл: "));
        main.Codes().StatusPanel(1)->setText(name);
        main.Codes().Status()->setToolTip(name);
        main.Codes().RestartNumbering();
    });
}

bool ShowXmlInUpdWindow(const QString &name, const QString &mode, const std::function<void()> &beforeShow)
{
    if (!EDO_OutForm)
        return false;
    if (QFileInfo(name).size() > kLargestUpdFile) {
        ShowMessage(QStringLiteral("Файл слишком большой для УПД: ") + QDir::toNativeSeparators(name));
        return false;
    }
    QString text;
    if (!ReadCp1251File(name, text)) {
        ShowMessage(QStringLiteral("Не удалось открыть файл ") + QDir::toNativeSeparators(name));
        return false;
    }
    if (beforeShow)
        beforeShow();
    // The text as lines joined by CR LF, whatever line ends the file had.
    SignData = SplitTextLines(text).join(QStringLiteral("\r\n"));
    EDO_OutForm->edEDO_id->setText(mode);
    EDO_OutForm->edEdoStatus->setText(QStringLiteral("Черновик"));
    EDO_OutForm->exec();
    return true;
}
