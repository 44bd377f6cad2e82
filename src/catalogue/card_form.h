#pragma once
#include "catalogue/core/card_descriptor.h"
#include "catalogue/core/card_send_rules.h"
#include "catalogue/core/group_tool_steps.h"
#include "widgets/activated_dialog.h"

#include <QHash>
#include <QList>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;
class PageContext;
class StringGrid;
class StringTable;
struct NkCardObject;
namespace nk {
struct SettingPlace;
} // namespace nk

// The National Catalogue card form of one product group, built from the group's
// descriptor: header, editor tabs, settings tab, card table and bottom bar. Every
// group's form is this engine over its own descriptor; a group overrides a virtual
// handler only where its own rule can't be data. One instance per group, made at start,
// closed by hiding so the table and the editor survive until the next show.
class CardForm : public ActivatedDialog
{
    Q_OBJECT
public:
    // `context` is the main window's (the participant, where the form stands); a form made
    // without one shows no participant.
    explicit CardForm(const nk::CardDescriptor &descriptor, PageContext *context = nullptr, QWidget *parent = nullptr);
    ~CardForm() override;

    const nk::CardDescriptor &Descriptor() const { return m_d; }
    // Where the participant's card settings are kept: the INN as typed and the group.
    nk::SettingPlace SettingsPlace() const;

    // --- Form-level state shared by the form's handlers ---
    QString CardTableMode;  // "AL" own cards listed, "TK" cards being prepared, "NABOR" sets
    QString ProducerApiKey; // the producer's catalogue key in use; empty: the bearer token
    int SearchRow = 0;      // the row the next search of the card table starts at
    bool FirstShow = true;

    // The editor control a descriptor field of this role made; nullptr without one.
    QWidget *FieldByRole(nk::FieldRole role) const;
    // The editor control of this name; nullptr without one.
    QWidget *FieldByName(const QString &control) const;

    // --- Shell and settings ---
    void FormCreate();
    void FormShow() override;
    void FormActivate() override;
    void FormClose();
    void FormDestroy();
    void sbSettingsGSClick();
    void cboxApiKeyClick();
    void PageControl1Change();
    void sbDefaultGSClick();
    void sbSaveGSClick();
    // "Все карточки в любом статусе": the status box locked on every status, or back to its choice.
    void ckbAllClick();

    // --- Card table ---
    void ClearSgNk();
    void AutoSizeCardTable(int firstColumn);
    void TitleSgNK();
    void TitleSgNKByRow();
    void sgNKMouseUp(int col, int row);
    void sgNKClick();
    void sgNKDblClick();
    void N1Click();
    void sbDelOneClick();
    void nDelKartClick();
    void cbClearNKClick();
    void sbSearchClick();
    void cbStatOtborSelect();

    // --- Hooks of the editor: the engine's rule unless a group has its own ---
    virtual void cbTovarGtinSelect();
    virtual void cbTnved_GChange();
    virtual void UpdateMemo();
    virtual bool CheckCard();
    virtual void ApplyTnvedGroup(int heading);
    virtual void ClearCardPanel();

    // --- Editor: adding, correcting and loading rows ---
    void sbSaveGtinClick();
    void sbCorrectClick();
    void LoadRowIntoEditor(int row); // a click on a data row in "TK"
    // A group's own step once a row's cells are in the editor, before the name is rebuilt (lists a
    // loaded cell chooses from that only the group sets up); the engine's does nothing.
    virtual void RowLoaded(int row);
    // The editor's controls by name as the plain rules read them (card_controls.h).
    QHash<QString, QString> EditorValues() const;
    void cbNoSertClick();
    void cbNotMandatClick();
    void cbContryClick();
    // "Заполнить" asks before a chosen country goes into every row; a group may ask less often.
    virtual bool AskCountryForEveryRow() const;
    void SpeedButton3Click();
    // The group's TN VED reference, modally; a form without one shows nothing.
    virtual void ShowDescriptionForm();
    // A field shown while its box is ticked, hidden while it isn't.
    void ShowWhileTicked(const QString &control);
    // Fields shown for some codes follow the editor's group and code.
    void ShowByCode();
    // The kind box follows the chosen category: its kinds, the first chosen, then the name; with a
    // category table, every list of the category (a group may add its own step).
    virtual void cbKategoriyaSelect();
    // --- Headings by category ---
    // The group's categories from the descriptor's table into the category box, the first chosen
    // and its lists filled.
    void FillCategories(int heading);
    // The category's lists into their boxes, the first entry of each chosen, the panels shown by
    // the kind and the category; the name is not rebuilt.
    void FillCategoryLists(const QString &category);
    // The fields shown by the card kind and the category follow them.
    void ShowByKindAndCategory();

    // --- Own cards, one card by GTIN, their details and the GTIN base file ---
    void sbGetAllClick();
    // Before own cards replace the table: false ends the run. The engine asks only while the
    // table holds prepared cards.
    virtual bool AskBeforeListing();
    // The question itself: true on OK.
    bool AskListingReplacesTable();
    // The list just shown in the table ("AL"): a group's own changes to what it shows then.
    virtual void OwnCardsListed();
    // kind 1: the participant's own card, else the public one; true when it was loaded.
    bool GetOneTovarGS1(const QString &gtin, int kind);
    // A group's own look at the first card a load read, before any card fills the editor:
    // true ends the load as done. The engine looks at nothing.
    virtual bool FirstCardTaken(const NkCardObject &card);
    void FillEditorFromCard(const NkCardObject &card);
    // The descriptor's search button: the public card of the GTIN typed in the GTIN box (13 or
    // 14 characters) read into the editor without clearing it.
    void sbSearchGTINClick();
    void sbRekClick();
    // The card rows into the participant's GTIN base file; the error text, empty when written.
    QString SaveGtinBase();
    // --- What the main window asks of the form (the group dispatch) ---
    // A new technical card in the editor from the public card of the GTIN; false (the form
    // stays hidden) when that card can't be loaded.
    virtual bool NewTechKart(const QString &gtin);
    // The next show keeps the card kind the editor holds (a card just made by analogy).
    bool KeepCardKindOnShow = false;

    // --- Headings, word lists and the name ---
    void FillKindList(int listKind);
    void FillAccessoryKinds(const QString &category);
    void FillAgeGenderLists(bool gender);
    void cbTip6302Change();
    void ACcbVidSelect();
    // The heading the editor stands in: the group box's, or the code's where the heading follows it.
    int CurrentHeading() const;
    // A code chosen where the heading follows the code: its kinds (the first chosen), category
    // and panels, then the name.
    void CodeHeadingChange();
    void ShowHeadingPanels(const nk::HeadingSetup &setup);
    // The code's presets (the descriptor's) written into their fields, then the name; nothing
    // for an empty code or while the card kind is a set's.
    void ApplyCodePresets();
    // What an answer to a question of the check writes (CheckStep::onOk, onCancel).
    void WriteAnswerValues(const QList<nk::FieldValue> &values);
    // The form's word lists, made at the first show (the kind list follows the heading).
    QStringList KindList;
    QStringList ColourList;
    QStringList TextileList;
    QStringList SizeTypeList;

    // --- Feeds: each returns the text to show ---
    QString SaveModerationAll(int moderation);
    QString SaveModerationOne(int moderation);

    // --- Sending, GTINs, feed status and drafts ---
    bool CheckTableBeforeSend();
    void sbAllModerationClick();
    void sbDraftAllClick();
    void sbSaveOneKardClick();
    void sbModerationOneClick();
    // The one card's answer shown, before the status wait: a group's own step; false ends the
    // run there. The engine has none.
    virtual bool OneCardAnswerShown();
    void sbStatusFeedClick();
    QString SaveModerationOneDraft(const QString &goodId);
    QString SaveModerationDraft();
    void N2Click();
    void sbGenerateGTINClick();
    void sbMyGtinClick();
    // The card table's units and kits without a GTIN get generated ones, after the user
    // agrees; false when the send must stop.
    virtual bool FillMissingGtins();
    // The prepared table's checks and repairs before it goes: the first problem, nullopt when
    // it may go. The engine's steps by the descriptor unless the group has its own.
    virtual nk::SendCheck CheckPreparedRows(StringTable &table);

    // --- Sets: the set editor, the sets table's check and feed ---
    void sbAddTovarNaborClick();
    void sbDelTovarNaborClick();
    void sbClearNaborClick();
    void nAddNaborClick();
    void sbSaveTabNaborClick();
    bool CheckSetsBeforeSend();
    QString SendSetsFeed(int moderation);
    QPushButton *sbAddTovarNabor = nullptr;
    QPushButton *sbDelTovarNabor = nullptr;
    QPushButton *sbClearNabor = nullptr;
    QPushButton *sbSaveTabNabor = nullptr;
    QWidget *pSostavNabor = nullptr; // a loaded set's composition and count
    QPlainTextEdit *mmSostavNabor = nullptr;
    QLineEdit *edKolNabor = nullptr;

    // --- The card table's group tools ---
    void OrderSheetClick();  // a client's order sheet into card rows
    void GtinsByNameClick(); // the own cards' GTINs into the rows of their name
    void OrderReworkClick(); // an order table made technical cards
    // A tool of the kind Hook: the group form's own handler; the engine's does nothing.
    virtual void GroupToolClick(const nk::GroupTool &tool);
    // The own cards' GTINs and ids into the rows of their name by the rules, page after page of
    // the list with the form's range and status; the messages shown, 413 opens the settings.
    void FillGtinByName(const nk::GtinByNameRules &rules);
    QList<QToolButton *> GroupTools; // the descriptor's tools, in order
    // --- Publication signing and the card table's workbooks ---
    void sbSignAllClick();
    void N4Click();
    bool ReadNkXlsx();
    void sbOpenXLSXClick();
    void sbSaveXlsxClick();
    // Hooks of the workbooks: the group code the offered file name carries (empty: none), and a
    // card sheet just opened, before the table is fitted.
    virtual QString WorkbookNameGroup() const;
    virtual void CardSheetOpened(StringTable &table);
    // The pre-send check's question on permit dates that don't read: true refuses the send
    // instead, naming the rows and columns (nothing is sent); the engine asks.
    virtual bool UnreadableDatesRefused() const;
    // --- Package levels, in a form whose descriptor has a package grid (card_packages.cpp) ---
    void MakePackagePanel();
    void sbAddUpacClick();
    void sgUpakDblClick();
    void sbUpakModerationClick();
    // The panel shown and "на модерацию" while a row is still to be sent.
    void ShowPackageRows();
    // Where the new rows can be deleted: the row clicked shows or hides the delete actions,
    // which remove a row not sent yet; the grid rests empty and hidden until a card read by
    // GTIN fills it with the card's levels.
    void sgUpakClick();
    void sbDelUpakClick();
    void ClearPackageGrid();
    // The card's levels into the grid: in place of its rows, or (a card read into the editor
    // as it stands) after them, a level the grid already holds not added again.
    void FillPackageGrid(const NkCardObject &card, bool keepRows = false);
    QWidget *pUpac = nullptr;
    StringGrid *sgUpak = nullptr;
    QPushButton *sbAddUpac = nullptr;
    QPushButton *sbUpakModeration = nullptr;
    QPushButton *sbDelUpak = nullptr;
    QMenu *pmUpak = nullptr;
    QAction *nDelUpak = nullptr; // "Удалить"

    // Header.
    QWidget *Panel11 = nullptr;
    QLabel *pGruppNk = nullptr;
    QLabel *pINN = nullptr;
    QLabel *pNameUOT = nullptr;

    // Tabs: "Обязательные реквизиты", "Дополнительные реквизиты", "Настройки".
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *tsSettings = nullptr;
    // The editor's action panel, moved onto the tab in front.
    QWidget *pKnopki = nullptr;
    QPushButton *sbSaveGtin = nullptr; // "Добавить в таблицу"
    QPushButton *sbCorrect = nullptr;
    QPushButton *sbSaveOneKard = nullptr;   // "Сохранить черновик одной карточки"
    QPushButton *sbModerationOne = nullptr; // "Отправить одну карточку на модерацию"
    // The set editor: the set's GTINs and counts, shown for the kind "Набор".
    QWidget *pNabor = nullptr;
    StringGrid *sgNabor = nullptr;

    // Settings tab.
    QGroupBox *gbWarning = nullptr;
    QPlainTextEdit *mmWarning = nullptr;
    QCheckBox *cboxApiKey = nullptr;
    QLineEdit *edApiKey = nullptr;
    QDateTimeEdit *dtpStartGS = nullptr;
    QDateTimeEdit *dtpStartTime = nullptr;
    QDateTimeEdit *dtpStopGS = nullptr;
    QDateTimeEdit *dtpStopTime = nullptr;
    QLineEdit *edKolGs = nullptr;
    QSpinBox *udKolGs = nullptr;
    QPushButton *sbSaveGS = nullptr;
    QPushButton *sbDefaultGS = nullptr;
    QWidget *pNewName = nullptr;
    QGroupBox *gbFullName = nullptr; // the name-composition boxes, from the descriptor's flags
    QPushButton *sbFeed = nullptr;   // "Поиск фида"
    QLineEdit *edFeed = nullptr;

    // Card table and its tool bar.
    QToolButton *cbClearNK = nullptr;
    QToolButton *sbOpenNK = nullptr; // "Открыть файл с описаниями товаров"
    QToolButton *sbDelOne = nullptr;
    QToolButton *sbSaveXlsx = nullptr;
    QToolButton *sbRek = nullptr; // "РЕКВИЗИТЫ"
    QWidget *pSearsh = nullptr;
    QLineEdit *edSearch = nullptr;
    QToolButton *sbSearch = nullptr;
    QWidget *pStatNK = nullptr;
    QComboBox *cbStatOtbor = nullptr;
    StringGrid *sgNK = nullptr;
    StringGrid *sgNkShad = nullptr; // hidden copy of the listed cards, the filter's source
    QWidget *pErr = nullptr;
    QPlainTextEdit *mmErr = nullptr;
    QMenu *pmNK = nullptr;
    QAction *N1 = nullptr;        // "Просмотр"
    QAction *N4 = nullptr;        // "Подписать"
    QAction *N2 = nullptr;        // "На модерацию"
    QAction *nDelKart = nullptr;  // "Удалить из таблицы"
    QAction *nAddNabor = nullptr; // "Добавить в набор"

    // Bottom bar.
    QWidget *pSignAll = nullptr;
    QPushButton *sbSignAll = nullptr;
    QWidget *pModerat = nullptr;
    QPushButton *sbModerat = nullptr;
    QWidget *pDraft = nullptr;
    QPushButton *sbDraft = nullptr;
    QPushButton *sbGetNK = nullptr; // "Запросить карточки из ГС1 Rus в статусе:"
    QCheckBox *ckbAll = nullptr;    // every status at once, where the descriptor has the box
    QComboBox *cbStatusNK = nullptr;
    QToolButton *sbSettingsGS = nullptr;
    QLabel *lbItog = nullptr;
    QProgressBar *pb1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    // Each builds its share of the window in the constructor.
    void BuildEditor();       // the descriptor's fields on the editor tabs
    void BuildSettingsTab();  // the settings tab's group-dependent part
    void ConnectTable();      // the card table's signals to its handlers
    void ConnectShell();      // the shell's buttons and boxes to their handlers
    void ConnectEditorRows(); // adding, correcting, loading, permit and country boxes
    void ConnectHeadings();   // heading, kind, lists' drop-downs, name triggers
    void ConnectSending();    // the send, status and draft buttons
    void ConnectGtins();      // the editor's two GTIN buttons
    void ConnectOwnCards();   // the list download, its status box and "РЕКВИЗИТЫ"
    void BuildSetEditor();    // the set editor's buttons and composition panel
    void FitSetEditor();      // the set grid's columns fitted, the editor as wide as they need
    void BuildGroupTools();   // the descriptor's tools on the card table's tool bar

    // Signing and the workbook buttons.
    void ConnectPublication();

    const nk::CardDescriptor &m_d;
    PageContext *m_context;
    QHash<QString, QWidget *> m_fields;   // editor controls by name
    QHash<int, QWidget *> m_fieldsByRole; // by FieldRole
    // The card read now joins the editor as it stands (the search button), not a cleared one.
    bool m_readKeepsEditor = false;
    // A date picker a row loaded with a date that didn't read, and that text: correcting
    // the row keeps it while the picker isn't changed.
    QHash<QString, QString> m_unreadDates;
    // The status box's entry before "ckbAll" was ticked.
    int m_statusBeforeAll = -1;
};
