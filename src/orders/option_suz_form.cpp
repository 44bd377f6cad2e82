/*
 * Builds the dialog of order options, loads its check boxes from the settings file and writes them
 * back on saving. The constructor only creates the boxes with defaults; FormShow then replaces
 * most of them with stored values and shows the one family of file-name parts that fits the
 * current ProductGroup. The click handlers keep each master box (own folder, renaming) in step
 * with its parts, and since setChecked emits no clicked signal, code that changes a box runs the
 * matching handler itself where needed. SpeedButton1Click checks the choice first, then stores it
 * and passes two options on to the True API page and the order page. The folder options also have
 * a reader that works without the window.
 */
#include "orders/option_suz_form.h"

#include "connection/true_api_page.h"
#include "core/product_groups.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "orders/order_station_page.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "widgets/form_builder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <initializer_list>

using namespace ui;

namespace {

const QString kOptionsSection = QStringLiteral("Application");
const QString kSuz = QStringLiteral("SUZ");

// Stops at the first ticked box; an empty list counts as nothing ticked. It looks at ticks only,
// so a disabled or hidden box that is still ticked counts too.
bool AnyTicked(std::initializer_list<QCheckBox *> boxes)
{
    for (QCheckBox *b : boxes)
        if (b->isChecked())
            return true;
    return false;
}

// The keys of CodeFolderOptions and the boxes that show them.
const struct {
    // Each row ties an ini key to a field of CodeFolderOptions and to the check box that shows it,
    // through pointers to members. Reading, showing and saving all loop over this table, so a new
    // folder option needs one row here plus its field and its box, and the key can't differ
    // between load and save.
    const char *key;
    bool CodeFolderOptions::*option;
    QCheckBox *TOptionSUZform::*box;
} kFolderKeys[] = {
    {"Suz_myDir", &CodeFolderOptions::dialog, &TOptionSUZform::cbMyDir},
    {"Suz_myFolder", &CodeFolderOptions::subFolder, &TOptionSUZform::cbMyFolder},
    {"Suz_fileName", &CodeFolderOptions::name, &TOptionSUZform::cbName},
    {"Suz_fileInn", &CodeFolderOptions::inn, &TOptionSUZform::cbInn},
    {"Suz_fileDate", &CodeFolderOptions::date, &TOptionSUZform::cbDate},
};

// Common start of the refusal texts; SpeedButton1Click appends the list of parts that suits the
// product family.
const QString kRenameRefused = QStringLiteral("Вы выбрали опцию переименования файлов заказов но не указали \r\n"
                                              "из каких данных формировать название ");

} // namespace

// The default passed for each key is the value the field already has from its initialiser in the
// struct. With no Suz_fileDate in the file, for example, options.date is still true when it is
// passed, so true comes back. Changing an initialiser in the header therefore changes what a first
// run does.
CodeFolderOptions ReadCodeFolderOptions()
{
    TPlatformIniFile ini(SettingsFileName());
    CodeFolderOptions options;
    for (const auto &k : kFolderKeys)
        options.*k.option = ini.ReadBool(kOptionsSection, QString::fromLatin1(k.key), options.*k.option);
    return options;
}

// Either page may be null, and both are held in QPointers, which turn null if a page is destroyed
// before this window; the saving code tests them for that reason. No setting is read here: until
// FormShow runs, the boxes show built-in defaults and not the stored choice.
TOptionSUZform::TOptionSUZform(TrueApiPage *trueApi, OrderStationPage *orders, QWidget *parent)
    : QDialog(parent),
      m_trueApi(trueApi),
      m_orders(orders)
{
    setObjectName(QStringLiteral("OptionSUZform"));
    setWindowTitle(QStringLiteral("Расширенные настройки работы с заказами"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    auto *layout = new QVBoxLayout(this);
    // A fixed border: the window takes the height its content asks for (shorter for
    // groups without file-name options) and is at least 384 wide.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addStrut(384);

    // The member comes in by reference because Make fills it, so the class field points to the new
    // box afterwards. The layout is a QBoxLayout so that the same helper serves vertical lists and
    // horizontal lines.
    const auto box = [](QCheckBox *&member, const char *name, const QString &caption, bool on, QWidget *parent,
                        QBoxLayout *into) {
        Make(member, name, caption, parent);
        member->setChecked(on);
        into->addWidget(member);
    };
    // Constructing the layout with the group box as parent installs it there, so it can be fetched
    // later through layout() as well as through the returned pointer.
    const auto group = [](QGroupBox *&member, const char *name, const QString &caption, QWidget *parent) {
        Make(member, name, caption, parent);
        return new QVBoxLayout(member);
    };

    auto *common = Make<QGroupBox>("gbCommon", QStringLiteral("Общие настройки"), this);
    auto *commonLines = new QVBoxLayout(common);
    box(cbDialog, "cbDialog", QStringLiteral("Не выводить диалоги и предупреждения при создании заказов"), false,
        common, commonLines);
    box(cbNotPablic, "cbNotPablic", QStringLiteral("Разрешить заказ кодов на не опубликованные карточки"), false,
        common, commonLines);
    box(cbKillZakaz, "cbKillZakaz", QStringLiteral("Разрешить множественное закрытие заказов"), false, common,
        commonLines);
    layout->addWidget(common);

    auto *saving = Make<QGroupBox>("gbSaving", QStringLiteral("Настройки сохранения заказов"), this);
    auto *savingLines = new QVBoxLayout(saving);
    // A default-constructed value, not the stored one: it gives the boxes the same starting state
    // that ReadCodeFolderOptions falls back on for missing keys.
    const CodeFolderOptions folders;
    box(cbMyDir, "cbMyDir", QStringLiteral("Показывать диалог выбора места сохранения заказов"), folders.dialog, saving,
        savingLines);
    box(cbMyFolder, "cbMyFolder", QStringLiteral("Сохранять заказы в отдельных папках "), folders.subFolder, saving,
        savingLines);
    auto *folderParts = group(gbFolderName, "gbFolderName", QStringLiteral("Указывать в названии папки"), saving);
    auto *folderLine = new QHBoxLayout;
    folderParts->addLayout(folderLine);
    box(cbName, "cbName", QStringLiteral("Наименование организации"), folders.name, gbFolderName, folderLine);
    box(cbInn, "cbInn", QStringLiteral("ИНН"), folders.inn, gbFolderName, folderLine);
    box(cbDate, "cbDate", QStringLiteral("Дату"), folders.date, gbFolderName, folderLine);
    savingLines->addWidget(gbFolderName);
    box(cbFileDateTime, "cbFileDateTime", QStringLiteral("Добавлять дату и время в начале файла"), false, saving,
        savingLines);
    // Hidden from the user, yet FormShow still loads it and saving still writes it, so a
    // File_DateTime value already in the settings file survives a save.
    cbFileDateTime->hide();
    layout->addWidget(saving);

    auto *names = group(gbFileNames, "gbFileNames", QStringLiteral("Названия файлов заказов"), this);
    box(cbNewNameTovar, "cbNewNameTovar", QStringLiteral("Переименовывать заказы"), true, gbFileNames, names);
    const QString inName = QStringLiteral("Указывать в названии файла");
    // Creates one family's group box inside gbFileNames and returns the horizontal line its parts
    // go into. The layout returned by group is dropped here and fetched again from the box; the
    // cast holds because group installed a QVBoxLayout.
    const auto family = [&](QGroupBox *&member, const char *name) {
        group(member, name, inName, gbFileNames);
        names->addWidget(member);
        auto *line = new QHBoxLayout;
        static_cast<QVBoxLayout *>(member->layout())->addLayout(line);
        return line;
    };
    QHBoxLayout *line = family(gbLp, "gbLp");
    box(cbNameLp, "cbNameLp", QStringLiteral("Наименование"), true, gbLp, line);
    box(cbColorLp, "cbColorLp", QStringLiteral("Цвет"), true, gbLp, line);
    box(cbSizeLp, "cbSizeLp", QStringLiteral("Размер"), true, gbLp, line);
    line = family(gbToys, "gbToys");
    box(cbNameToys, "cbNameToys", QStringLiteral("Наименование"), true, gbToys, line);
    box(cbArtikulToys, "cbArtikulToys", QStringLiteral("Артикул"), true, gbToys, line);
    box(cbMaterialToys, "cbMaterialToys", QStringLiteral("Материал"), true, gbToys, line);
    line = family(gbChemistry, "gbChemistry");
    box(cbNameChemistry, "cbNameChemistry", QStringLiteral("Наименование товара"), true, gbChemistry, line);
    box(cbBrandChemistry, "cbBrandChemistry", QStringLiteral("Товарный знак"), true, gbChemistry, line);
    box(cbVolumeChemistry, "cbVolumeChemistry", QStringLiteral("Объем/вес"), true, gbChemistry, line);
    line = family(gbRadio, "gbRadio");
    box(cbNameRadio, "cbNameRadio", QStringLiteral("Наименование товара"), true, gbRadio, line);
    box(cbBrandRadio, "cbBrandRadio", QStringLiteral("Товарный знак"), true, gbRadio, line);
    box(cbArtikulRadio, "cbArtikulRadio", QStringLiteral("Модель/Артикул"), true, gbRadio, line);
    line = family(gbMilk, "gbMilk");
    box(cbNameMilk, "cbNameMilk", QStringLiteral("Наименование"), false, gbMilk, line);
    box(cbPackMilk, "cbPackMilk", QStringLiteral("Упаковка"), false, gbMilk, line);
    box(cbWeightMilk, "cbWeightMilk", QStringLiteral("Вес"), false, gbMilk, line);
    box(cbFatMilk, "cbFatMilk", QStringLiteral("Жирность"), false, gbMilk, line);
    // All families start hidden and FormShow shows at most one. The fixed-size constraint on the
    // main layout then shrinks the window to the visible one.
    for (QGroupBox *inner : {gbLp, gbToys, gbChemistry, gbRadio, gbMilk})
        inner->hide();
    layout->addWidget(gbFileNames);

    auto *buttons = new QHBoxLayout;
    SpeedButton1 = Tool("SpeedButton1", QStringLiteral("Сохранить"), this);
    SpeedButton2 = Tool("SpeedButton2", QStringLiteral("Закрыть окно"), this);
    buttons->addStretch(1);
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton2);
    layout->addLayout(buttons);

    // A click by the user runs the dependencies; boxes set in code don't.
    connect(cbMyFolder, &QCheckBox::clicked, this, [this] { cbMyFolderClick(); });
    // The three folder parts share one handler, because it derives the master box from all of them
    // together and doesn't need to know which was clicked.
    for (QCheckBox *b : {cbName, cbInn, cbDate})
        connect(b, &QCheckBox::clicked, this, [this] { cbNameClick(); });
    connect(cbNewNameTovar, &QCheckBox::clicked, this, [this] { cbNewNameTovarClick(); });
    for (QCheckBox *b : {cbNameLp, cbColorLp, cbSizeLp})
        connect(b, &QCheckBox::clicked, this, [this] { cbNameLpClick(); });
    for (QCheckBox *b : {cbNameToys, cbArtikulToys, cbMaterialToys})
        connect(b, &QCheckBox::clicked, this, [this] { cbNameToysClick(); });
    for (QCheckBox *b : {cbNameChemistry, cbBrandChemistry, cbVolumeChemistry})
        connect(b, &QCheckBox::clicked, this, [this] { cbNameChemistryClick(); });
    for (QCheckBox *b : {cbNameRadio, cbBrandRadio, cbArtikulRadio})
        connect(b, &QCheckBox::clicked, this, [this] { cbNameRadioClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QToolButton::clicked, this, [this] { SpeedButton2Click(); });
}

// Must run before each showing, as the window lives on between showings while the settings and
// ProductGroup may change. It leaves cbKillZakaz alone: that box has no key and keeps its tick for
// the run.
void TOptionSUZform::FormShow()
{
    // Clears the family shown last time. Without this, going from toys to chemistry would leave
    // both group boxes visible, since the switch below only shows and never hides.
    for (QGroupBox *inner : {gbLp, gbToys, gbChemistry, gbRadio, gbMilk})
        inner->hide();

    TPlatformIniFile ini(SettingsFileName());
    const auto read = [&ini](QCheckBox *b, const QString &section, const char *key, bool def) {
        b->setChecked(ini.ReadBool(section, QString::fromLatin1(key), def));
    };
    read(cbDialog, kOptionsSection, "Suz_dialog", false);
    // SettingName supplies the section and the key separately, as ReadBool needs them; saving
    // builds the same pair from the same constant.
    const SettingName notPablic(keys::SuzNotPablic);
    cbNotPablic->setChecked(ini.ReadBool(notPablic.section, notPablic.key, false));
    const CodeFolderOptions folders = ReadCodeFolderOptions();
    for (const auto &k : kFolderKeys)
        (this->*k.box)->setChecked(folders.*k.option);
    read(cbFileDateTime, kOptionsSection, "File_DateTime", false);
    // The parts follow the folder option as a click on it would leave them.
    cbMyFolderClick();

    const NameParts family = GroupRulesOf(ProductGroup).nameParts;
    // This product group has no file-name parts, so renaming is switched off, the whole block is
    // hidden and none of the [SUZ] keys is read.
    if (family == NameParts::None) {
        cbNewNameTovar->setChecked(false);
        cbNewNameTovarClick();
        gbFileNames->hide();
        return;
    }
    read(cbNewNameTovar, kSuz, "NewNameFile", true);
    cbNewNameTovarClick();
    gbFileNames->show();
    // Taken after NewNameFile has been read, because it decides whether the part keys are loaded
    // at all.
    const bool renaming = cbNewNameTovar->isChecked();
    const auto parts = [&](QGroupBox *inner, std::initializer_list<std::pair<QCheckBox *, const char *>> keys) {
        inner->show();
        // With renaming off the part boxes keep the ticks they have, only greyed. Saving is the
        // counterpart: it leaves the part keys unwritten in that case.
        if (!renaming)
            return;
        for (const auto &[b, key] : keys)
            read(b, kSuz, key, true);
    };
    switch (family) {
    case NameParts::Lp: parts(gbLp, {{cbNameLp, "Namelp"}, {cbColorLp, "Colorlp"}, {cbSizeLp, "Sizelp"}}); break;
    // Shoes borrow the three gbLp boxes but have keys of their own, so the two choices are stored
    // apart. With Colorlp false and Colorshoes true, the same cbColorLp box shows unticked for one
    // group and ticked for the other.
    case NameParts::Shoes:
        parts(gbLp, {{cbNameLp, "Nameshoes"}, {cbColorLp, "Colorshoes"}, {cbSizeLp, "Sizeshoes"}});
        break;
    case NameParts::Toys:
        parts(gbToys, {{cbNameToys, "NameToys"}, {cbArtikulToys, "ArtikulToys"}, {cbMaterialToys, "MaterialToys"}});
        break;
    case NameParts::Chemistry:
        parts(gbChemistry,
              {{cbNameChemistry, "NamePerf"}, {cbBrandChemistry, "BrandPerf"}, {cbVolumeChemistry, "VolumePerf"}});
        break;
    case NameParts::Radio:
    case NameParts::Gadgets:
        parts(gbRadio, {{cbNameRadio, "NameRadio"}, {cbArtikulRadio, "ArtikulRadio"}, {cbBrandRadio, "BrandRadio"}});
        break;
    case NameParts::Milk:
        // The milk parts are never read back: they keep what the run gave them.
        gbMilk->show();
        break;
    case NameParts::None: break;
    }
}

// All checks come before the first write, so a refused save changes nothing in the settings file
// or on the other pages and leaves the window open.
void TOptionSUZform::SpeedButton1Click()
{
    // Reached when the user unticks the last folder part, which also clears cbMyFolder, and then
    // ticks cbMyFolder again: the parts are enabled but empty. After the message the date and INN
    // are ticked as a proposal, so pressing save again gets past this check.
    if (cbMyFolder->isChecked() && !AnyTicked({cbName, cbInn, cbDate})) {
        ShowMessage(QStringLiteral("Вы выбрали сохранение заказов в отдельных папках но не указали\r\n"
                                   "из каких данных формировать название папки (Пользователь, ИНН, дата?)"));
        cbDate->setChecked(true);
        cbInn->setChecked(true);
        return;
    }

    const NameParts family = GroupRulesOf(ProductGroup).nameParts;
    if (cbNewNameTovar->isChecked()) {
        // Shows the reason and ticks two parts as a proposal, in the same way as the folder check.
        // The callers return its void result, which leaves SpeedButton1Click before anything is
        // written. The ending is Cyrillic text in a plain char literal, hence fromUtf8.
        const auto refuse = [](const char *ending, QCheckBox *first, QCheckBox *second) {
            ShowMessage(kRenameRefused + QString::fromUtf8(ending));
            first->setChecked(true);
            second->setChecked(true);
        };
        switch (family) {
        case NameParts::Lp:
        case NameParts::Shoes:
            if (!AnyTicked({cbNameLp, cbColorLp, cbSizeLp}))
                return refuse("(Наименование, цвет, размер?)", cbNameLp, cbColorLp);
            break;
        case NameParts::Toys:
            if (!AnyTicked({cbNameToys, cbArtikulToys, cbMaterialToys}))
                return refuse("(Наименование, артикул, материал?)", cbNameToys, cbArtikulToys);
            break;
        case NameParts::Radio:
        case NameParts::Gadgets:
            if (!AnyTicked({cbNameRadio, cbBrandRadio, cbArtikulRadio}))
                return refuse("(Наименование, товарный знак, артикул?)", cbNameRadio, cbArtikulRadio);
            break;
        case NameParts::Chemistry:
            if (!AnyTicked({cbNameChemistry, cbBrandChemistry, cbVolumeChemistry}))
                return refuse("(Наименование, товарный знак, объем/вес?)", cbNameChemistry, cbVolumeChemistry);
            break;
        // These two have no required parts: a milk group is saved even with none of its boxes
        // ticked.
        case NameParts::Milk:
        case NameParts::None: break;
        }
    }

    TPlatformIniFile ini(SettingsFileName());
    const auto write = [&ini](const QString &section, const char *key, QCheckBox *b) {
        ini.WriteBool(section, QString::fromLatin1(key), b->isChecked());
    };
    const SettingName notPablic(keys::SuzNotPablic);
    ini.WriteBool(notPablic.section, notPablic.key, cbNotPablic->isChecked());
    if (m_trueApi) {
        // Without unpublished cards only published ones may be asked for.
        if (cbNotPablic->isChecked()) {
            // Only unlocks the box; its tick stays as it was, so the choice goes back to the user
            // of that page.
            m_trueApi->cbOnlyPub->setEnabled(true);
        } else {
            m_trueApi->cbOnlyPub->setChecked(true);
            m_trueApi->cbOnlyPub->setEnabled(false);
        }
        // setChecked emits no clicked signal, so the page's handler is called directly after the
        // box has its final state.
        m_trueApi->cbOnlyPubClick();
    }
    for (const auto &k : kFolderKeys)
        write(kOptionsSection, k.key, this->*k.box);
    write(kOptionsSection, "Suz_dialog", cbDialog);
    write(kOptionsSection, "File_DateTime", cbFileDateTime);

    write(kSuz, "NewNameFile", cbNewNameTovar);
    // Part keys are written only while renaming is on. Switching it off stores just NewNameFile as
    // false, and the earlier choice of parts stays in the file for when renaming is turned on
    // again.
    if (cbNewNameTovar->isChecked()) {
        const auto parts = [&](std::initializer_list<std::pair<const char *, QCheckBox *>> keys) {
            for (const auto &[key, b] : keys)
                write(kSuz, key, b);
        };
        switch (family) {
        case NameParts::Milk:
            parts({{"Name_File", cbNameMilk}, {"P_one", cbPackMilk}, {"P_two", cbWeightMilk}, {"P_tree", cbFatMilk}});
            break;
        case NameParts::Lp: parts({{"Namelp", cbNameLp}, {"Colorlp", cbColorLp}, {"Sizelp", cbSizeLp}}); break;
        // Same boxes as the Lp case, written under the shoes keys that FormShow reads for this
        // family.
        case NameParts::Shoes:
            parts({{"Nameshoes", cbNameLp}, {"Colorshoes", cbColorLp}, {"Sizeshoes", cbSizeLp}});
            break;
        case NameParts::Toys:
            parts({{"NameToys", cbNameToys}, {"ArtikulToys", cbArtikulToys}, {"MaterialToys", cbMaterialToys}});
            break;
        case NameParts::Chemistry:
            parts({{"NamePerf", cbNameChemistry}, {"BrandPerf", cbBrandChemistry}, {"VolumePerf", cbVolumeChemistry}});
            break;
        case NameParts::Radio:
            parts({{"NameRadio", cbNameRadio}, {"BrandRadio", cbBrandRadio}, {"ArtikulRadio", cbArtikulRadio}});
            break;
        case NameParts::Gadgets: // shows the radio keys but keeps them as they are
        case NameParts::None: break;
        }
    }

    // Several closes at once offer "Закрыть все заказы" on the order tab; the box
    // "Работа с заказами" makes room for it through its layout.
    if (m_orders)
        m_orders->sbClozeAllZakaz->setVisible(cbKillZakaz->isChecked());
    // Reached only when every check has passed; it closes the window with the Accepted result.
    accept();
}

// Closes the window without writing to the settings file or touching the other pages.
void TOptionSUZform::SpeedButton2Click()
{
    reject();
}

// Greys or frees the folder parts without changing their ticks, so switching the folder option off
// and on again brings the earlier selection back. It runs on a click, from FormShow and from
// cbNameClick, and relies only on the current state of cbMyFolder.
void TOptionSUZform::cbMyFolderClick()
{
    const bool on = cbMyFolder->isChecked();
    for (QCheckBox *b : {cbName, cbInn, cbDate})
        b->setEnabled(on);
}

// The master box follows its parts. If only the date is ticked and the user unticks it, cbMyFolder
// goes off and all three parts turn grey; from then on only ticking cbMyFolder makes them
// available again.
void TOptionSUZform::cbNameClick()
{
    cbMyFolder->setChecked(AnyTicked({cbName, cbInn, cbDate}));
    cbMyFolderClick();
}

void TOptionSUZform::cbNewNameTovarClick()
{
    if (GroupRulesOf(ProductGroup).nameParts == NameParts::None)
        return;
    const bool on = cbNewNameTovar->isChecked();
    // Every family is switched at once, so no choice by product group is needed: the boxes of the
    // other families sit in hidden group boxes. As with the folder parts, the ticks stay.
    for (QCheckBox *b : {cbNameLp, cbColorLp, cbSizeLp, cbNameToys, cbArtikulToys, cbMaterialToys, cbNameChemistry,
                         cbBrandChemistry, cbVolumeChemistry, cbNameRadio, cbBrandRadio, cbArtikulRadio, cbNameMilk,
                         cbPackMilk, cbWeightMilk, cbFatMilk})
        b->setEnabled(on);
}

// Serves Lp and Shoes, which share these boxes. Each family has its own handler because ticks in
// hidden families remain: counting all the boxes together would keep renaming on after the last
// visible part was cleared.
void TOptionSUZform::cbNameLpClick()
{
    cbNewNameTovar->setChecked(AnyTicked({cbNameLp, cbColorLp, cbSizeLp}));
    cbNewNameTovarClick();
}

// Clearing the last toys part turns renaming off and greys the parts; ticking cbNewNameTovar frees
// them again, still empty, and saving then refuses until one is chosen.
void TOptionSUZform::cbNameToysClick()
{
    cbNewNameTovar->setChecked(AnyTicked({cbNameToys, cbArtikulToys, cbMaterialToys}));
    cbNewNameTovarClick();
}

void TOptionSUZform::cbNameChemistryClick()
{
    cbNewNameTovar->setChecked(AnyTicked({cbNameChemistry, cbBrandChemistry, cbVolumeChemistry}));
    cbNewNameTovarClick();
}

// Serves both Radio and Gadgets, which show the same three boxes.
void TOptionSUZform::cbNameRadioClick()
{
    cbNewNameTovar->setChecked(AnyTicked({cbNameRadio, cbBrandRadio, cbArtikulRadio}));
    cbNewNameTovarClick();
}
