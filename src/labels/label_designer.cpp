// The label designer and the main window's side of user templates: the template list,
// the report choice, template loading and the designer button.
#include "labels/label_designer.h"

#include "codes/code_table.h"
#include "core/settings_keys.h"
#include "core/shared_state.h"
#include "labels/core/label_template.h"
#include "labels/label_print_page.h"
#include "labels/label_printing.h"
#include "labels/label_render.h"
#include "labels/label_values.h"
#include "pages/page_context.h"
#include "platform/dialogs.h"
#include "platform/ini_file.h"
#include "platform/program_dir.h"
#include "widgets/form_builder.h"
#include "widgets/string_grid.h"

#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace labels;

namespace {

const QString kTemplateFolder = QStringLiteral("Шаблоны");
// Pixels per mm of the preview.
constexpr qreal kPreviewDots = 8;
// What a picture file may weigh.
constexpr qint64 kMaxPictureFile = 8 * 1024 * 1024;
// Changes that can be undone.
constexpr size_t kUndoSteps = 50;

// The folder of a file as the settings keep it: with its closing separator.
QString FolderOf(const QString &file)
{
    return QFileInfo(file).absolutePath() + QLatin1Char('/');
}

// The templates of the program's template folder, in the order the layout list shows them.
// Hidden and system files count too.
QFileInfoList TemplateFiles()
{
    // ListLabelTemplates adds the names in this order and preselects the first, so the sorting
    // also decides which template is chosen when none is remembered.
    return QDir(ProgramFile(kTemplateFolder))
        .entryInfoList({QStringLiteral("*.fr3")}, QDir::Files | QDir::Hidden | QDir::System,
                       QDir::Name | QDir::IgnoreCase);
}

// Whether writing `file` puts the first template into the program's template folder: the
// layout list of the print page then shows the templates instead of the built-in layouts.
bool StartsTemplateList(const QString &file)
{
    // Canonical paths make two spellings of one folder compare equal. A missing folder has an
    // empty canonical path, and without the isEmpty test two missing folders would count as the
    // same one.
    const QString folder = QFileInfo(ProgramFile(kTemplateFolder)).canonicalFilePath();
    return !folder.isEmpty() && QFileInfo(file).suffix().compare(QLatin1String("fr3"), Qt::CaseInsensitive) == 0
           && QFileInfo(QFileInfo(file).absolutePath()).canonicalFilePath() == folder && TemplateFiles().isEmpty();
}

// The values the design view shows: every placeholder as it is written, and a sample
// symbol and bar code, so objects are seen where they print.
class DesignValues : public LabelValueSource
{
public:
    bool Variable(LabelLayout &, int, const QString &name, QString &value) override
    {
        // The name comes without its brackets, so they are put back: KM is shown as [KM].
        value = QLatin1Char('[') + name + QLatin1Char(']');
        return true;
    }
    Symbol DataMatrix(int) override
    {
        // Encoded once, at the first call, and copied from then on, since DesignItem::paint needs
        // it at each repaint of a symbol.
        static const Symbol sample = EncodeDataMatrix(QByteArray(1, kFnc1First) + "010460000000001521design");
        return sample;
    }
    // A number with a valid check digit: 4 + 3 * (6 + 1) = 25, and the final 5 brings it to 30.
    QString BarCodeText(int) override { return QStringLiteral("4600000000015"); }
    bool LogoVisible(int) override { return true; }
};

// The main window's values for the preview, without its side effects: an encoder
// message is not shown on every repaint and the counting EAN-13 does not count.
class PreviewValues : public LabelValueSource
{
public:
    PreviewValues(LabelPrinting &printing, int layout) : m_printing(printing), m_values(printing, layout) { }
    bool Variable(LabelLayout &layout, int record, const QString &name, QString &value) override
    {
        return m_values.Variable(layout, record, name, value);
    }
    Symbol DataMatrix(int record) override { return EncodeDataMatrix(m_values.DataMatrixText(record)); }
    QString BarCodeText(int record) override
    {
        return BarcodeMode == 2 ? m_printing.Page().edEan13->text() : m_values.BarCodeText(record);
    }
    bool LogoVisible(int record) override { return m_values.LogoVisible(record); }

private:
    LabelPrinting &m_printing;
    MainLabelValues m_values;
};

QDoubleSpinBox *Millimetres(QDoubleSpinBox *&member, const char *name, qreal min, qreal max)
{
    // Made without a parent; the form layout row it is put into adopts it.
    ui::Make(member, name);
    member->setRange(min, max);
    member->setDecimals(2);
    member->setSingleStep(0.5);
    member->setSuffix(QStringLiteral(" мм"));
    // Each typed digit is reported at once, so the label follows the typing. Remember joins these
    // reports into one undo step.
    member->setKeyboardTracking(true);
    return member;
}

QToolButton *Tool(QToolButton *&member, const char *name, const QString &caption, QWidget *parent)
{
    // The member is set before it is returned, which lets BuildUi create the buttons right inside
    // the list it walks through.
    member = ui::Tool(name, caption, parent);
    return member;
}

QString KindCaption(const LabelObject &o)
{
    switch (o.kind) {
    case ObjectKind::Text: return QStringLiteral("текст");
    case ObjectKind::DataMatrix: return QStringLiteral("DataMatrix");
    case ObjectKind::BarCode:
        switch (o.barCode) {
        case BarCodeKind::Ean13: return QStringLiteral("EAN-13");
        case BarCodeKind::Code39: return QStringLiteral("Code 39");
        case BarCodeKind::Gs1_128: return QStringLiteral("GS1-128");
        }
        break;
    case ObjectKind::Picture: return QStringLiteral("рисунок");
    case ObjectKind::Line: return QStringLiteral("линия");
    case ObjectKind::Frame: return QStringLiteral("рамка");
    }
    // Reached by a kind or bar code value outside the enumerators; the caption is then empty.
    return QString();
}

} // namespace

namespace labels {

// One object on the design view: painted by the label renderer, moved by the mouse,
// resized by its bottom-right corner. Its position is the object's top-left in mm.
class DesignItem : public QGraphicsItem
{
public:
    // The item holds an index, not a pointer, so it is good only while the object list keeps its
    // length and order. After adding, deleting or undoing, Rebuild makes new items.
    DesignItem(TLabelDesigner &designer, int index) : m_designer(designer), m_index(index)
    {
        // Without ItemSendsGeometryChanges itemChange would not hear of a move, and a drag would
        // never reach the layout.
        setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
        setAcceptHoverEvents(true);
        Sync();
    }

    const LabelObject &Object() const { return m_designer.m_layout.objects[size_t(m_index)]; }
    int Index() const { return m_index; }

    // Takes the object's geometry after it was changed elsewhere.
    void Sync()
    {
        prepareGeometryChange();
        // setPos reports a position change like a drag does. The flag keeps itemChange from
        // writing that position back through ObjectGeometryChanged, which would also record an
        // undo step.
        m_syncing = true;
        setPos(Object().rect.topLeft());
        m_syncing = false;
        update();
    }

    QRectF boundingRect() const override
    {
        // Widened by the grip on each side because the grip reaches beyond the corner and because
        // a line has no height to draw in or click on. At 8 pixels per mm the grip is 0.375, so a
        // 20 x 0 line gets bounds of 20.75 x 0.75.
        const QRectF r(QPointF(0, 0), Object().rect.size());
        const qreal grip = Grip();
        return r.normalized().adjusted(-grip, -grip, grip, grip);
    }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        // The renderer paints whole labels, so the object is copied into a label of its own size
        // and moved to 0,0, the origin of the item's coordinates.
        LabelLayout one;
        one.page = one.cell = Object().rect.size();
        LabelObject o = Object();
        o.rect.moveTopLeft(QPointF(0, 0));
        // An object hidden in the layout must still be seen here to be picked and edited.
        o.visible = true;
        // Codes show the sample whatever they encode; the preview shows the real value.
        o.data.clear();
        one.objects.push_back(o);
        DesignValues values;
        PaintLabel(*painter, one, values, 0, PaintTarget::Screen);
        const QRectF box(QPointF(0, 0), Object().rect.size());
        QPen pen(isSelected() ? QColor(0, 90, 200) : QColor(150, 150, 150));
        // A cosmetic pen is measured in screen pixels. Otherwise its width of 1 would be scaled
        // with the view to a whole millimetre.
        pen.setCosmetic(true);
        pen.setStyle(isSelected() ? Qt::SolidLine : Qt::DotLine);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(box);
        if (isSelected()) {
            // The square is centred on the corner, reaching one grip to each side of it.
            const qreal grip = Grip();
            painter->fillRect(QRectF(box.bottomRight() - QPointF(grip, grip), QSizeF(2 * grip, 2 * grip)),
                              QColor(0, 90, 200));
        }
    }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override
    {
        if (m_designer.m_filling) {
            // Selection set by the designer itself.
        } else if (change == ItemPositionHasChanged && !m_syncing) {
            // The item has already moved; the layout takes the new top-left and keeps the size. A
            // rect at 1,1 of 20 x 4 dropped at 5,3 becomes 5,3 with 20 x 4.
            QRectF r = Object().rect;
            r.moveTopLeft(value.toPointF());
            m_designer.ObjectGeometryChanged(m_index, r);
        } else if (change == ItemSelectedHasChanged && value.toBool()) {
            // The object picked last is the one the panel shows (the scene tells of the
            // selection before its items do).
            m_designer.m_current = m_index;
            m_designer.ShowSelection();
        }
        return QGraphicsItem::itemChange(change, value);
    }

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override
    {
        // A new number per press marks a new undo step. The step itself is stored at the first
        // change of geometry, so a plain click leaves nothing to undo.
        ++m_designer.m_gesture;
        ShiftAddsToSelection(event);
        const QPointF corner(Object().rect.width(), Object().rect.height());
        // A press within two grips of the corner, about 6 screen pixels, starts a resize. The item
        // must be selected beforehand, as the grip is drawn only then; the first click near the
        // corner just selects or moves.
        m_resizing = isSelected() && QLineF(event->pos(), corner).length() <= 2 * Grip();
        if (m_resizing) {
            // Accepting the press makes this item the mouse grabber, so the following moves arrive
            // here. The base class is left out because it would begin a move.
            event->accept();
            return;
        }
        QGraphicsItem::mousePressEvent(event);
    }

    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override
    {
        if (!m_resizing) {
            QGraphicsItem::mouseMoveEvent(event);
            return;
        }
        QRectF r = Object().rect;
        // Positions are relative to the object's top-left, so the pointer's position is the new
        // size. Dragging past the top or left edge stops at zero: a pointer at 12,-3 gives 12 x 0.
        r.setSize(QSizeF(qMax<qreal>(0, event->pos().x()), qMax<qreal>(0, event->pos().y())));
        // Must come before the layout's rect changes: boundingRect reads that rect, and the scene
        // has to drop the old bounds first.
        prepareGeometryChange();
        m_designer.ObjectGeometryChanged(m_index, r);
    }

    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override
    {
        m_resizing = false;
        // Qt settles a click without movement at the release, so Shift has to be translated here
        // too. Otherwise the release would leave this item as the only one selected.
        ShiftAddsToSelection(event);
        QGraphicsItem::mouseReleaseEvent(event);
    }

private:
    // Qt adds to the selection with Ctrl; Shift does the same here, as in most designers.
    static void ShiftAddsToSelection(QGraphicsSceneMouseEvent *event)
    {
        if (event->modifiers() & Qt::ShiftModifier)
            event->setModifiers(event->modifiers() | Qt::ControlModifier);
    }

    // Half the side of the resize grip, in mm: a few pixels whatever the zoom.
    qreal Grip() const
    {
        // m11 is the view's pixels per mm, so 3 / 12 gives 0.25 mm at 12 pixels per mm. Before the
        // item is in a viewed scene 4 is assumed, and the floor of 0.1 rules out a division by
        // zero.
        const qreal scale = scene() && !scene()->views().isEmpty() ? scene()->views().first()->transform().m11() : 4;
        return 3 / qMax<qreal>(0.1, scale);
    }

    TLabelDesigner &m_designer;
    int m_index;
    bool m_syncing = false;
    bool m_resizing = false;
};

void ListLabelTemplates(LabelPrintPage &page)
{
    // With no templates in the folder the list is left as it is and the flag stays false, which
    // tells ChooseLabelReport to read the list's index as a layout number.
    FileTemplates = false;
    const QFileInfoList templates = TemplateFiles();
    if (templates.isEmpty())
        return;
    TIniFile settings(SettingsFileName());
    QString remembered = ReadSetting(settings, keys::LabelTemplateLast);
    // Keeps what follows the last separator of either kind. Without a separator both searches give
    // -1 and the text is taken from 0. "C:\T\a.fr3" becomes "a.fr3", then "a" after the chop; a
    // text of four characters or fewer becomes empty.
    remembered =
        remembered.mid(qMax(remembered.lastIndexOf(QLatin1Char('\\')), remembered.lastIndexOf(QLatin1Char('/'))) + 1);
    remembered.chop(4);
    QComboBox *list = page.cbRazm;
    list->clear();
    // Set before the names go in: the first item added to an empty combo box already emits
    // currentIndexChanged, and a listener that asks ChooseLabelReport needs the new meaning of the
    // list.
    FileTemplates = true;
    for (const QFileInfo &fi : templates)
        list->addItem(fi.fileName().chopped(4));
    list->setCurrentIndex(0);
    // MatchFixedString ignores case. A remembered template that is no longer in the folder is not
    // found, and the first one stays chosen.
    const int i = remembered.isEmpty() ? -1 : list->findText(remembered, Qt::MatchFixedString);
    if (i >= 0)
        list->setCurrentIndex(i);
}

} // namespace labels

// ---- The print page's side ----

int LabelPrinting::ChooseLabelReport()
{
    // The list has two meanings. With templates its text is a file name without ".fr3", and each
    // of them uses the one user layout; without them its index is the layout, -1 when nothing is
    // chosen. Only the path is set here, so the caller still has to load the file with
    // LoadUserTemplate.
    if (FileTemplates) {
        LabelTemplateFile =
            ProgramFile(kTemplateFolder + QLatin1Char('/') + m_page.cbRazm->currentText() + QStringLiteral(".fr3"));
        return kUserLayoutIndex;
    }
    return m_page.cbRazm->currentIndex();
}

bool LabelPrinting::LoadUserTemplate(const QString &fileName, QString &error)
{
    return labels::LoadLabelTemplate(fileName, UserLayout(), error);
}

void LabelPrintPage::sbEdTiketClick()
{
    LabelPrinting &printing = *m_printing;
    int index = printing.ChooseLabelReport();
    // The file the designer saves into: only one that loaded, so a file of another kind
    // (a FastReport template) is never overwritten by "Сохранить". A file that does not
    // load is told with the reason; the designer then opens on what the user layout holds.
    QString file;
    const auto load = [&printing](const QString &candidate) {
        QString error;
        if (printing.LoadUserTemplate(candidate, error))
            return true;
        CurrentDialogs().ShowMessage(error);
        return false;
    };
    if (FileTemplates) {
        // When the load fails `file` stays empty, and the designer's Save then asks for a name
        // instead of writing over this file.
        if (load(LabelTemplateFile))
            file = LabelTemplateFile;
    } else if (index == kUserLayoutIndex) {
        TIniFile settings(SettingsFileName());
        const QString dir = ReadSetting(settings, keys::LabelTemplateDir);
        const QString chosen = CurrentDialogs().OpenFile(kTemplateTitle, dir, kTemplateFilter);
        // Cancelling the file dialog opens no designer at all, unlike a file that fails to load.
        if (chosen.isEmpty())
            return;
        // Path and folder are remembered only after the file has loaded, so a bad choice does not
        // replace the last good one.
        if (load(chosen)) {
            file = LabelTemplateFile = chosen;
            TIniFile ini(SettingsFileName());
            WriteSetting(ini, keys::LabelTemplate, LabelTemplateFile);
            WriteSetting(ini, keys::LabelTemplateDir, FolderOf(LabelTemplateFile));
        }
    } else if (index < 0 || index >= kBuiltInLayoutCount) {
        // With nothing chosen (-1) or an index past the built-in layouts the designer opens on the
        // first layout.
        index = 0;
    }
    TLabelDesigner designer(printing, printing.Layout(index), index, file, m_ctx.Window());
    designer.exec();
}

// ---- The designer ----

TLabelDesigner::TLabelDesigner(LabelPrinting &printing, LabelLayout &layout, int layoutIndex, const QString &fileName,
                               QWidget *parent)
    : QDialog(parent),
      m_printing(printing),
      m_layout(layout),
      m_layoutIndex(layoutIndex),
      m_fileName(fileName)
{
    setObjectName(QStringLiteral("TLabelDesigner"));
    setWindowTitle(fileName.isEmpty() ? QStringLiteral("Редактор этикетки")
                                      : QStringLiteral("Редактор этикетки - ") + QFileInfo(fileName).fileName());
    // The starting point for Modified, taken before the user can change anything.
    m_savedText = LabelTemplateText(m_layout);
    // The order matters: Rebuild fills the widgets and the scene made by BuildUi, and Select marks
    // the items made by Rebuild. An empty layout selects -1, which leaves the object fields
    // disabled.
    BuildUi();
    Rebuild();
    Select(m_layout.objects.empty() ? -1 : 0);
    resize(1100, 700);
}

TLabelDesigner::~TLabelDesigner()
{
    // The items refer to the designer; they go first, and their going selects nothing.
    m_filling = true;
    m_scene->disconnect(this);
    m_items.clear();
    // The scene is a child of the dialog and would otherwise be deleted by the base destructor,
    // when the members its items refer to are already gone.
    m_scene->clear();
}

void TLabelDesigner::BuildUi()
{
    auto *root = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    root->addLayout(bar);
    for (QToolButton *b : {Tool(btnAddText, "btnAddText", QStringLiteral("Текст"), this),
                           Tool(btnAddDataMatrix, "btnAddDataMatrix", QStringLiteral("DataMatrix"), this),
                           Tool(btnAddEan13, "btnAddEan13", QStringLiteral("EAN-13"), this),
                           Tool(btnAddCode39, "btnAddCode39", QStringLiteral("Code 39"), this),
                           Tool(btnAddPicture, "btnAddPicture", QStringLiteral("Рисунок"), this),
                           Tool(btnAddLine, "btnAddLine", QStringLiteral("Линия"), this),
                           Tool(btnAddFrame, "btnAddFrame", QStringLiteral("Рамка"), this),
                           Tool(btnDelete, "btnDelete", QStringLiteral("Удалить"), this),
                           Tool(btnUndo, "btnUndo", QStringLiteral("Отменить"), this)})
        bar->addWidget(b);
    // An action, so Ctrl+Z undoes at once (a button's own shortcut clicks it later, animated).
    auto *undo = new QAction(btnUndo->text(), this);
    undo->setShortcut(QKeySequence::Undo);
    undo->setToolTip(QStringLiteral("Отменить последнее изменение (Ctrl+Z)"));
    undo->setEnabled(false);
    // The button now takes its text, tip and enabled state from the action, so Remember and Undo
    // switch the action and not the button.
    btnUndo->setDefaultAction(undo);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("Масштаб:"), this));
    ui::Make(cbZoom, "cbZoom", this);
    // The percentage is stored as item data for ApplyZoom to read. Index 3, chosen below, is 400%;
    // no signal is connected yet, and Rebuild applies the zoom for the first time.
    for (int zoom : {100, 200, 300, 400, 600, 800})
        cbZoom->addItem(QString::number(zoom) + QLatin1Char('%'), zoom);
    cbZoom->setCurrentIndex(3);
    bar->addWidget(cbZoom);
    bar->addStretch(1);
    bar->addWidget(Tool(btnSave, "btnSave", QStringLiteral("Сохранить"), this));
    bar->addWidget(Tool(btnSaveAs, "btnSaveAs", QStringLiteral("Сохранить как"), this));

    auto *body = new QHBoxLayout;
    root->addLayout(body, 1);
    auto *left = new QVBoxLayout;
    body->addLayout(left, 1);
    m_scene = new QGraphicsScene(this);
    ui::Make(gvLabel, "gvLabel", m_scene, this);
    gvLabel->setBackgroundBrush(QColor(200, 200, 200));
    gvLabel->setRenderHint(QPainter::Antialiasing, false);
    gvLabel->setDragMode(QGraphicsView::RubberBandDrag);
    // A frame around the whole label is not caught by every band drawn across it.
    gvLabel->setRubberBandSelectionMode(Qt::ContainsItemShape);
    // Lets eventFilter take the arrow and Delete keys before the view handles them itself.
    gvLabel->installEventFilter(this);
    left->addWidget(gvLabel, 1);
    left->addWidget(new QLabel(QStringLiteral("Просмотр с данными текущей строки таблицы:"), this));
    ui::Make(imgPreview, "imgPreview", this);
    imgPreview->setMinimumHeight(120);
    imgPreview->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    left->addWidget(imgPreview);

    auto *side = new QVBoxLayout;
    body->addLayout(side);
    ui::Make(lbObjects, "lbObjects", this);
    lbObjects->setMaximumHeight(160);
    lbObjects->setSelectionMode(QAbstractItemView::ExtendedSelection);
    side->addWidget(new QLabel(QStringLiteral("Объекты:"), this));
    side->addWidget(lbObjects);

    auto *page = new QFormLayout;
    side->addLayout(page);
    page->addRow(QStringLiteral("Ширина страницы:"), Millimetres(edPageWidth, "edPageWidth", 1, 1000));
    page->addRow(QStringLiteral("Высота страницы:"), Millimetres(edPageHeight, "edPageHeight", 1, 1000));

    auto *form = new QFormLayout;
    side->addLayout(form);
    form->addRow(QStringLiteral("Имя:"), ui::Make(edName, "edName", this));
    form->addRow(QStringLiteral("X:"), Millimetres(edX, "edX", -1000, 1000));
    form->addRow(QStringLiteral("Y:"), Millimetres(edY, "edY", -1000, 1000));
    form->addRow(QStringLiteral("Ширина:"), Millimetres(edWidth, "edWidth", 0, 1000));
    form->addRow(QStringLiteral("Высота:"), Millimetres(edHeight, "edHeight", 0, 1000));
    ui::Make(edText, "edText", this);
    edText->setMaximumHeight(60);
    form->addRow(QStringLiteral("Текст:"), edText);
    ui::Make(edData, "edData", this);
    edData->setPlaceholderText(QStringLiteral("код этикетки"));
    edData->setToolTip(QStringLiteral("Что кодирует DataMatrix или штрихкод, например [SSCC]; пусто: код этикетки"));
    form->addRow(QStringLiteral("Данные:"), edData);
    auto *variables = new QHBoxLayout;
    ui::Make(cbVariable, "cbVariable", this);
    cbVariable->addItems({QStringLiteral("GTIN"), QStringLiteral("KM"), QStringLiteral("Nm"), QStringLiteral("Pr3"),
                          QStringLiteral("Pr<n>"), QStringLiteral("Vid"), QStringLiteral("Prz"), QStringLiteral("Ds3"),
                          QStringLiteral("Ds4"), QStringLiteral("INN"), QStringLiteral("User"), QStringLiteral("Ost"),
                          QStringLiteral("SSCC"), QStringLiteral("GTINW"), QStringLiteral("KMW"),
                          QStringLiteral("KW")});
    // Editable, so a name that is not listed, such as Pr7, can be typed in.
    cbVariable->setEditable(true);
    variables->addWidget(cbVariable, 1);
    variables->addWidget(ui::Make(btnInsertVariable, "btnInsertVariable", QStringLiteral("Вставить"), this));
    form->addRow(QStringLiteral("Переменная:"), variables);
    ui::Make(cbFontFamily, "cbFontFamily", this);
    cbFontFamily->setEditable(true);
    // These three lead the list and are offered even where they are not installed; the loop adds
    // the remaining families without repeating them.
    QStringList families{QStringLiteral("Arial"), QStringLiteral("Arial Narrow"), QStringLiteral("Calibri")};
    for (const QString &f : QFontDatabase::families())
        if (!families.contains(f))
            families << f;
    cbFontFamily->addItems(families);
    form->addRow(QStringLiteral("Шрифт:"), cbFontFamily);
    ui::Make(edFontSize, "edFontSize", this);
    edFontSize->setRange(1, 200);
    edFontSize->setDecimals(1);
    form->addRow(QStringLiteral("Размер, пт:"), edFontSize);
    form->addRow(QString(), ui::Make(cbBold, "cbBold", QStringLiteral("Жирный"), this));
    ui::Make(cbAlignH, "cbAlignH", this);
    // The alignment boxes carry Qt's flags as data: PropertyEdited joins one horizontal and one
    // vertical value with "or", and FillProperties looks them up again.
    cbAlignH->addItem(QStringLiteral("слева"), int(Qt::AlignLeft));
    cbAlignH->addItem(QStringLiteral("по центру"), int(Qt::AlignHCenter));
    cbAlignH->addItem(QStringLiteral("справа"), int(Qt::AlignRight));
    cbAlignH->addItem(QStringLiteral("по ширине"), int(Qt::AlignJustify));
    form->addRow(QStringLiteral("По горизонтали:"), cbAlignH);
    ui::Make(cbAlignV, "cbAlignV", this);
    cbAlignV->addItem(QStringLiteral("сверху"), int(Qt::AlignTop));
    cbAlignV->addItem(QStringLiteral("по центру"), int(Qt::AlignVCenter));
    cbAlignV->addItem(QStringLiteral("снизу"), int(Qt::AlignBottom));
    form->addRow(QStringLiteral("По вертикали:"), cbAlignV);
    ui::Make(cbRotation, "cbRotation", this);
    cbRotation->addItem(QStringLiteral("0°"), 0);
    cbRotation->addItem(QStringLiteral("90°"), 90);
    cbRotation->addItem(QStringLiteral("270°"), 270);
    form->addRow(QStringLiteral("Поворот:"), cbRotation);
    ui::Make(cbBarCodeKind, "cbBarCodeKind", this);
    cbBarCodeKind->addItem(QStringLiteral("EAN-13"), int(BarCodeKind::Ean13));
    cbBarCodeKind->addItem(QStringLiteral("Code 39"), int(BarCodeKind::Code39));
    cbBarCodeKind->addItem(QStringLiteral("GS1-128"), int(BarCodeKind::Gs1_128));
    form->addRow(QStringLiteral("Штрихкод:"), cbBarCodeKind);
    ui::Make(cbPicture, "cbPicture", this);
    // PictureKind::None stands for an object that carries its own image in pictureData.
    cbPicture->addItem(QStringLiteral("Свой рисунок"), int(PictureKind::None));
    cbPicture->addItem(QStringLiteral("Логотип «Честный знак»"), int(PictureKind::HonestSignLogo));
    cbPicture->addItem(QStringLiteral("Знак EAC"), int(PictureKind::EacMark));
    form->addRow(QStringLiteral("Рисунок:"), cbPicture);
    ui::Make(edLineWidth, "edLineWidth", this);
    edLineWidth->setRange(0, 50);
    edLineWidth->setSingleStep(0.25);
    form->addRow(QStringLiteral("Толщина линии, пт:"), edLineWidth);
    form->addRow(QString(), ui::Make(cbPrintable, "cbPrintable", QStringLiteral("Печатать"), this));
    side->addStretch(1);
    side->addWidget(ui::Make(btnClose, "btnClose", QStringLiteral("Закрыть"), this));

    connect(btnAddText, &QToolButton::clicked, this, [this] { AddObject(ObjectKind::Text); });
    connect(btnAddDataMatrix, &QToolButton::clicked, this, [this] { AddObject(ObjectKind::DataMatrix); });
    connect(btnAddEan13, &QToolButton::clicked, this, [this] { AddObject(ObjectKind::BarCode, BarCodeKind::Ean13); });
    connect(btnAddCode39, &QToolButton::clicked, this, [this] { AddObject(ObjectKind::BarCode, BarCodeKind::Code39); });
    connect(btnAddPicture, &QToolButton::clicked, this, [this] { AddPicture(); });
    connect(btnAddLine, &QToolButton::clicked, this, [this] { AddObject(ObjectKind::Line); });
    connect(btnAddFrame, &QToolButton::clicked, this, [this] { AddObject(ObjectKind::Frame); });
    connect(btnDelete, &QToolButton::clicked, this, [this] { DeleteObject(); });
    connect(undo, &QAction::triggered, this, [this] { Undo(); });
    connect(btnSave, &QToolButton::clicked, this, [this] { Save(); });
    connect(btnSaveAs, &QToolButton::clicked, this, [this] { SaveAs(); });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(cbZoom, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { ApplyZoom(); });
    // Both signals are needed, since the set of selected rows and the current row can change one
    // without the other.
    connect(lbObjects, &QListWidget::itemSelectionChanged, this, [this] { ListSelectionChanged(); });
    connect(lbObjects, &QListWidget::currentRowChanged, this, [this] { ListSelectionChanged(); });
    connect(btnInsertVariable, &QPushButton::clicked, this, [this] {
        QString name = cbVariable->currentText();
        // This entry is a pattern for a family of names, not a placeholder, so a concrete one is
        // inserted and its number can then be edited.
        if (name == QLatin1String("Pr<n>"))
            name = QStringLiteral("Pr4");
        const QString placeholder = QLatin1Char('[') + name + QLatin1Char(']');
        // A code takes it as its data, a text at the cursor.
        if (edData->isEnabled()) {
            edData->insert(placeholder);
            edData->setFocus();
        } else {
            edText->insertPlainText(placeholder);
            edText->setFocus();
        }
    });
    // Makes a slot that passes on its own widget. Remember uses that pointer to tell whether an
    // edit continues the typing in the same field.
    const auto edited = [this](const QObject *source) { return [this, source] { PropertyEdited(source); }; };
    for (QDoubleSpinBox *box : {edX, edY, edWidth, edHeight, edFontSize, edLineWidth})
        connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this, edited(box));
    for (QComboBox *box : {cbAlignH, cbAlignV, cbRotation, cbBarCodeKind, cbPicture})
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, edited(box));
    connect(cbFontFamily, &QComboBox::currentTextChanged, this, edited(cbFontFamily));
    // textEdited is not emitted by setText, while the other signals here also fire when
    // FillProperties sets values and depend on m_filling to be ignored then.
    connect(edName, &QLineEdit::textEdited, this, edited(edName));
    connect(edText, &QPlainTextEdit::textChanged, this, edited(edText));
    connect(edData, &QLineEdit::textChanged, this, edited(edData));
    connect(cbBold, &QCheckBox::toggled, this, edited(cbBold));
    connect(cbPrintable, &QCheckBox::toggled, this, edited(cbPrintable));
    for (QDoubleSpinBox *box : {edPageWidth, edPageHeight})
        connect(box, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this, box] { PageEdited(box); });
    connect(m_scene, &QGraphicsScene::selectionChanged, this, [this] {
        if (!m_filling)
            SelectionChanged();
    });
}

void TLabelDesigner::Rebuild()
{
    // m_filling mutes the item, list and field signals while all of them are replaced. The
    // pointers in m_items go before the scene deletes the items. The selection is lost, so callers
    // select again afterwards.
    m_filling = true;
    m_items.clear();
    m_scene->clear();
    auto *paper = m_scene->addRect(QRectF(QPointF(0, 0), m_layout.cell), QPen(Qt::NoPen), QBrush(Qt::white));
    // The paper lies under the objects, and each object's height is its index, so later ones cover
    // earlier ones.
    paper->setZValue(-1);
    for (int i = 0; i < int(m_layout.objects.size()); ++i) {
        auto *item = new DesignItem(*this, i);
        item->setZValue(i);
        m_scene->addItem(item);
        m_items.push_back(item);
    }
    // Leaves 5 mm around the label on each side: a 58 x 40 label gets a scene of 68 x 50 that
    // starts at -5,-5.
    m_scene->setSceneRect(QRectF(QPointF(-5, -5), m_layout.cell + QSizeF(10, 10)));
    // One row per object in the same order: the list's row numbers are used as object indices by
    // ListSelectionChanged, ShowSelection and RefreshObject.
    lbObjects->clear();
    for (const LabelObject &o : m_layout.objects)
        lbObjects->addItem(o.name + QStringLiteral(" (") + KindCaption(o) + QLatin1Char(')'));
    edPageWidth->setValue(m_layout.page.width());
    edPageHeight->setValue(m_layout.page.height());
    // A sheet of several labels keeps its page; only a one-label page follows the label.
    const bool onePerPage = m_layout.LabelsPerPage() == 1 && m_layout.margins.isNull();
    edPageWidth->setEnabled(onePerPage);
    edPageHeight->setEnabled(onePerPage);
    m_filling = false;
    ApplyZoom();
    RefreshPreview();
}

void TLabelDesigner::ApplyZoom()
{
    const qreal percent = cbZoom->currentData().toReal();
    // At 100% one label millimetre is one millimetre at the screen's logical resolution: 96 / 25.4
    // = 3.78 pixels at 96 dpi, and 15.12 at 400%.
    const qreal dots = logicalDpiX() / 25.4 * percent / 100;
    gvLabel->setTransform(QTransform::fromScale(dots, dots));
}

std::vector<int> TLabelDesigner::Selected() const
{
    // m_items stands in index order, so the result is ascending. DeleteObject depends on that.
    std::vector<int> indices;
    for (const DesignItem *item : m_items)
        if (item->isSelected())
            indices.push_back(item->Index());
    return indices;
}

void TLabelDesigner::Select(int index)
{
    SelectObjects(index < 0 ? std::vector<int>() : std::vector<int>{index}, index);
}

void TLabelDesigner::SelectObjects(const std::vector<int> &indices, int current)
{
    // Each setSelected would otherwise report back and refill the panel. Muted, the whole change
    // is handled once by SelectionChanged at the end, which needs m_current to be set by then.
    m_filling = true;
    for (DesignItem *item : m_items)
        item->setSelected(std::find(indices.begin(), indices.end(), item->Index()) != indices.end());
    m_filling = false;
    m_current = current;
    SelectionChanged();
}

// The scene holds the selection; the current object stays one of it.
void TLabelDesigner::SelectionChanged()
{
    const std::vector<int> chosen = Selected();
    // A current object that is still selected is kept. Otherwise the highest selected index takes
    // over: with 2 and 5 selected and 3 current, 5 becomes current; with nothing selected it is
    // -1.
    if (std::find(chosen.begin(), chosen.end(), m_current) == chosen.end())
        m_current = chosen.empty() ? -1 : chosen.back();
    ShowSelection();
}

void TLabelDesigner::ListSelectionChanged()
{
    if (m_filling)
        return;
    std::vector<int> rows;
    for (int row = 0; row < lbObjects->count(); ++row)
        if (lbObjects->item(row)->isSelected())
            rows.push_back(row);
    // The current row may be one that was just deselected with Ctrl. -1 is passed then, and
    // SelectionChanged picks a selected object instead.
    const int current = lbObjects->currentRow();
    SelectObjects(rows, std::find(rows.begin(), rows.end(), current) != rows.end() ? current : -1);
}

void TLabelDesigner::ShowSelection()
{
    m_filling = true;
    const std::vector<int> chosen = Selected();
    for (int row = 0; row < lbObjects->count(); ++row)
        lbObjects->item(row)->setSelected(std::find(chosen.begin(), chosen.end(), row) != chosen.end());
    // NoUpdate moves the current row without touching the rows selected just above; the plain call
    // would change the selection as well.
    lbObjects->setCurrentRow(m_current, QItemSelectionModel::NoUpdate);
    m_filling = false;
    // Typing into another object's field is a step of its own.
    m_stepSource = nullptr;
    FillProperties();
}

void TLabelDesigner::FillProperties()
{
    // Each setter below would otherwise come back as PropertyEdited and write half-filled fields
    // into the object. The flag is simply false again at the end, so this must not be called
    // inside a longer stretch that needs it set.
    m_filling = true;
    const bool any = m_current >= 0;
    // With nothing selected a default object supplies the values for the disabled fields.
    const LabelObject o = any ? m_layout.objects[size_t(m_current)] : LabelObject();
    for (QWidget *w : std::initializer_list<QWidget *>{edName, edX, edY, edWidth, edHeight, cbPrintable, btnDelete})
        w->setEnabled(any);
    const bool text = any && o.kind == ObjectKind::Text;
    for (QWidget *w :
         std::initializer_list<QWidget *>{edText, cbFontFamily, edFontSize, cbBold, cbAlignH, cbAlignV, cbRotation})
        w->setEnabled(text);
    const bool code = any && (o.kind == ObjectKind::DataMatrix || o.kind == ObjectKind::BarCode);
    edData->setEnabled(code);
    cbVariable->setEnabled(text || code);
    btnInsertVariable->setEnabled(text || code);
    cbBarCodeKind->setEnabled(any && o.kind == ObjectKind::BarCode);
    cbPicture->setEnabled(any && o.kind == ObjectKind::Picture);
    edLineWidth->setEnabled(any && (o.kind == ObjectKind::Line || o.kind == ObjectKind::Frame));
    edName->setText(o.name);
    edX->setValue(o.rect.x());
    edY->setValue(o.rect.y());
    edWidth->setValue(o.rect.width());
    edHeight->setValue(o.rect.height());
    // Setting the text anew would reset the cursor and the field's own undo history, so equal text
    // is left alone.
    if (edText->toPlainText() != o.text)
        edText->setPlainText(o.text);
    if (edData->text() != o.data)
        edData->setText(o.data);
    cbFontFamily->setCurrentText(o.fontFamily);
    edFontSize->setValue(o.fontPoints);
    cbBold->setChecked(o.bold);
    // Takes the first entry that shares a bit with the value, else the first entry of the box.
    // AlignHCenter is 4: the entry for left (1) shares no bit with it, the next one (4) does, so
    // index 1 is set.
    const auto pick = [](QComboBox *box, int value) {
        for (int i = 0; i < box->count(); ++i)
            if (box->itemData(i).toInt() & value || box->itemData(i).toInt() == value)
                return box->setCurrentIndex(i);
        box->setCurrentIndex(0);
    };
    pick(cbAlignH, int(o.align & Qt::AlignHorizontal_Mask));
    pick(cbAlignV, int(o.align & Qt::AlignVertical_Mask));
    cbRotation->setCurrentIndex(cbRotation->findData(o.rotation));
    cbBarCodeKind->setCurrentIndex(cbBarCodeKind->findData(int(o.barCode)));
    cbPicture->setCurrentIndex(cbPicture->findData(int(o.picture)));
    edLineWidth->setValue(o.lineWidth);
    cbPrintable->setChecked(o.printable);
    m_filling = false;
}

void TLabelDesigner::Remember(const void *source, int object)
{
    // The same source and object as last time continue the current step: typing three letters into
    // a name is undone at once. A null source starts a step each time, and ShowSelection clears
    // the stored source.
    if (source && source == m_stepSource && object == m_stepObject)
        return;
    // Stores the state as it is now, so callers must call this before they change the layout.
    m_undo.push_back(Step{m_layout, Selected(), m_current});
    // The fifty-first step pushes out the oldest, which can then no longer be undone.
    if (m_undo.size() > kUndoSteps)
        m_undo.pop_front();
    m_stepSource = source;
    m_stepObject = object;
    btnUndo->defaultAction()->setEnabled(true);
}

void TLabelDesigner::Undo()
{
    if (m_undo.empty())
        return;
    Step step = std::move(m_undo.back());
    m_undo.pop_back();
    m_layout = std::move(step.layout);
    Rebuild();
    // Brings back the selection of that moment. It ends in ShowSelection, which clears the step
    // source, so the next edit starts a step of its own.
    SelectObjects(step.selected, step.current);
    btnUndo->defaultAction()->setEnabled(!m_undo.empty());
}

void TLabelDesigner::PropertyEdited(const QObject *source)
{
    // Edits reach the current object alone, even when several are selected. The fields are read
    // back as a group, so the panel must already show this object; m_filling marks the time when
    // it does not yet.
    if (m_filling || m_current < 0)
        return;
    Remember(source, m_current);
    LabelObject &o = m_layout.objects[size_t(m_current)];
    o.name = edName->text();
    o.rect = QRectF(edX->value(), edY->value(), edWidth->value(), edHeight->value());
    if (o.kind == ObjectKind::Text) {
        o.text = edText->toPlainText();
        // A name cleared to type another one leaves the last family in place instead of storing an
        // empty one.
        if (!cbFontFamily->currentText().trimmed().isEmpty())
            o.fontFamily = cbFontFamily->currentText().trimmed();
        o.fontPoints = edFontSize->value();
        o.bold = cbBold->isChecked();
        o.align = Qt::Alignment(cbAlignH->currentData().toInt() | cbAlignV->currentData().toInt());
        o.rotation = cbRotation->currentData().toInt();
    }
    if (o.kind == ObjectKind::DataMatrix || o.kind == ObjectKind::BarCode)
        o.data = edData->text();
    if (o.kind == ObjectKind::BarCode)
        o.barCode = BarCodeKind(cbBarCodeKind->currentData().toInt());
    if (o.kind == ObjectKind::Picture) {
        const auto chosen = PictureKind(cbPicture->currentData().toInt());
        // Our own picture needs a file; without one the picture stays what it was.
        if (chosen != PictureKind::None || !o.pictureData.isEmpty())
            o.picture = chosen;
    }
    if (o.kind == ObjectKind::Line || o.kind == ObjectKind::Frame)
        o.lineWidth = edLineWidth->value();
    o.printable = cbPrintable->isChecked();
    RefreshObject(m_current);
    RefreshPreview();
}

void TLabelDesigner::PageEdited(const QObject *source)
{
    if (m_filling)
        return;
    Remember(source);
    m_layout.page = QSizeF(edPageWidth->value(), edPageHeight->value());
    // Page and cell are one here because the fields are enabled only for a page with a single
    // label and no margins.
    m_layout.cell = m_layout.page;
    // Taken before Rebuild, which deletes the items that hold the selection.
    const std::vector<int> selected = Selected();
    const int current = m_current;
    Rebuild();
    SelectObjects(selected, current);
}

void TLabelDesigner::RefreshObject(int index)
{
    if (index < 0 || index >= int(m_items.size()))
        return;
    m_items[size_t(index)]->Sync();
    const LabelObject &o = m_layout.objects[size_t(index)];
    if (QListWidgetItem *row = lbObjects->item(index))
        row->setText(o.name + QStringLiteral(" (") + KindCaption(o) + QLatin1Char(')'));
}

void TLabelDesigner::ObjectGeometryChanged(int index, const QRectF &rect)
{
    // The gesture number is given in place of the object, so dragging three selected objects, each
    // reporting on its own many times, is undone as a single step.
    Remember(&m_gesture, m_gesture);
    m_layout.objects[size_t(index)].rect = rect;
    // The panel shows the current object, so moves of the other selected ones need no refill.
    if (index == m_current)
        FillProperties();
    m_items[size_t(index)]->update();
    RefreshPreview();
}

void TLabelDesigner::RefreshPreview()
{
    // A copy: the values may hide objects of the layout they answer for.
    LabelLayout copy = m_layout;
    // Built anew for each refresh, so no state of an earlier preview is carried over.
    PreviewValues values(m_printing, m_layoutIndex);
    // A grid without a current row gives a negative number; the preview then uses record 0.
    const int row = qMax(0, m_printing.Context().Codes().Grid()->Row());
    imgPreview->setPixmap(QPixmap::fromImage(LabelImage(copy, values, row, kPreviewDots, PaintTarget::Print)));
}

QString TLabelDesigner::UniqueName(const QString &stem, int from) const
{
    // Takes the first free number, so gaps are filled: with Memo1 and Memo3 present the next text
    // is Memo2.
    for (int n = from;; ++n) {
        const QString name = stem + QString::number(n);
        if (!m_layout.Find(name))
            return name;
    }
}

void TLabelDesigner::AddObject(ObjectKind kind, BarCodeKind barCode)
{
    Remember();
    LabelObject o;
    o.kind = kind;
    const QSizeF cell = m_layout.cell;
    switch (kind) {
    case ObjectKind::Text:
        o.name = UniqueName(QStringLiteral("Memo"), 1);
        o.rect = QRectF(1, 1, qMin<qreal>(20, cell.width() - 1), 4);
        o.text = QStringLiteral("Текст");
        o.fontPoints = 8;
        break;
    case ObjectKind::DataMatrix: {
        // The value handler fills the symbol named Picture1.
        o.name = m_layout.Find(QStringLiteral("Picture1")) ? UniqueName(QStringLiteral("DataMatrix"), 1)
                                                           : QStringLiteral("Picture1");
        // At most 20 mm, and small enough to leave 1 mm on both sides: a label 58 x 40 gets 20,
        // one 15 mm high gets 13.
        const qreal side = qMin<qreal>(20, qMin(cell.width(), cell.height()) - 2);
        o.rect = QRectF(1, 1, side, side);
        break;
    }
    case ObjectKind::BarCode:
        o.name = UniqueName(QStringLiteral("BarCode"), 1);
        o.barCode = barCode;
        o.align = Qt::AlignCenter;
        o.rect = QRectF(1, 1, qMin<qreal>(30, cell.width() - 2), qMin<qreal>(12, cell.height() - 2));
        break;
    case ObjectKind::Picture:
        // Counting from 3 keeps a picture from taking the name Picture1, which the DataMatrix case
        // looks for.
        o.name = UniqueName(QStringLiteral("Picture"), 3);
        // A built-in mark, because there is no image data yet; AddPicture replaces it with the
        // user's image.
        o.picture = PictureKind::EacMark;
        o.rect = QRectF(1, 1, 8, 7);
        break;
    case ObjectKind::Line:
        o.name = UniqueName(QStringLiteral("Line"), 1);
        // Zero height makes the line horizontal, here halfway down the label.
        o.rect = QRectF(1, cell.height() / 2, cell.width() - 2, 0);
        break;
    case ObjectKind::Frame:
        o.name = UniqueName(QStringLiteral("Shape"), 1);
        o.rect = QRectF(QPointF(0, 0), cell);
        break;
    }
    m_layout.objects.push_back(o);
    Rebuild();
    // The new object is last in the list and becomes the only selected and current one; AddPicture
    // counts on both.
    Select(int(m_layout.objects.size()) - 1);
}

void TLabelDesigner::AddPicture()
{
    const QString file =
        CurrentDialogs().OpenFile(QStringLiteral("Выбор рисунка"), QString(),
                                  QStringLiteral("Рисунки (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp"));
    if (file.isEmpty())
        return;
    QImage image;
    // A file above the limit is not read at all. The image stays null and the user gets the same
    // message as for an unreadable one.
    if (QFileInfo(file).size() <= kMaxPictureFile) {
        QImageReader reader(file);
        // Applies the orientation stored in the file, so a photo taken sideways comes in upright.
        reader.setAutoTransform(true);
        image = reader.read();
    }
    if (image.isNull()) {
        CurrentDialogs().ShowMessage(QStringLiteral("Не удалось прочитать рисунок ") + file);
        return;
    }
    // Kept inside the template as PNG, so the template file travels alone.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // Records the undo step and selects the new object. What follows changes that object without a
    // step of its own, so one undo removes the finished picture.
    AddObject(ObjectKind::Picture);
    LabelObject &o = m_layout.objects.back();
    o.picture = PictureKind::None;
    o.pictureData = png;
    const qreal width = qMin<qreal>(20, m_layout.cell.width() - 2);
    // The height keeps the image's proportions: 400 x 200 pixels at 20 mm wide become 10 mm high.
    o.rect = QRectF(1, 1, width, width * image.height() / qMax(1, image.width()));
    RefreshObject(m_current);
    FillProperties();
    RefreshPreview();
}

void TLabelDesigner::DeleteObject()
{
    const std::vector<int> chosen = Selected();
    if (chosen.empty())
        return;
    Remember();
    // From the highest index down, so the ones still to go stay right: with 1 and 3 chosen,
    // erasing 3 first leaves 1 where it was.
    for (auto index = chosen.rbegin(); index != chosen.rend(); ++index)
        m_layout.objects.erase(m_layout.objects.begin() + *index);
    Rebuild();
    // Selects what now stands at the first deleted place, or the last object: deleting index 4 of
    // five selects 3. When nothing is left this is -1, no selection.
    Select(qMin(chosen.front(), int(m_layout.objects.size()) - 1));
}

void TLabelDesigner::Nudge(qreal dx, qreal dy, bool resize)
{
    const std::vector<int> chosen = Selected();
    if (chosen.empty())
        return;
    // No source is given, so each key press is a step of its own, covering the whole selection.
    Remember();
    for (int index : chosen) {
        QRectF &r = m_layout.objects[size_t(index)].rect;
        if (resize)
            r.setSize(QSizeF(qMax<qreal>(0, r.width() + dx), qMax<qreal>(0, r.height() + dy)));
        else
            r.translate(dx, dy);
        RefreshObject(index);
    }
    FillProperties();
    RefreshPreview();
}

bool TLabelDesigner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == gvLabel && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool resize = key->modifiers() & Qt::ShiftModifier;
        // Ctrl: fine steps.
        const qreal step = (key->modifiers() & Qt::ControlModifier) ? 0.1 : 0.5;
        // Returning true keeps the key from the view, which would scroll on arrows. The filter
        // watches the view alone, so in the text fields the arrows and Delete keep their usual
        // work.
        switch (key->key()) {
        case Qt::Key_Left: Nudge(-step, 0, resize); return true;
        case Qt::Key_Right: Nudge(step, 0, resize); return true;
        case Qt::Key_Up: Nudge(0, -step, resize); return true;
        case Qt::Key_Down: Nudge(0, step, resize); return true;
        case Qt::Key_Delete: DeleteObject(); return true;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TLabelDesigner::Modified() const
{
    // Compares the texts rather than keeping a flag, so changes that were undone or typed back do
    // not count.
    return LabelTemplateText(m_layout) != m_savedText;
}

void TLabelDesigner::done(int result)
{
    // Accepting, rejecting and closing the window all pass through here, so the question stands in
    // one place. Returning without the base call keeps the dialog open, which happens when the
    // save fails or the answer is neither yes nor no.
    if (Modified()) {
        const int answer =
            CurrentDialogs().MessageBox(QStringLiteral("Сохранить изменения макета этикетки?"),
                                        QStringLiteral("Редактор этикетки"), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == mrYes) {
            if (!Save())
                return;
        } else if (answer != mrNo) {
            return;
        }
    }
    QDialog::done(result);
}

bool TLabelDesigner::WriteTemplate(const QString &file)
{
    // Asked only when the file would be the first template in the program's folder. An answer
    // other than yes writes nothing and counts as a failed save for the caller.
    if (StartsTemplateList(file)
        && CurrentDialogs().MessageBox(
               QStringLiteral("Это первый шаблон в папке «%1» программы. Когда в ней есть шаблоны, список «Макет "
                              "этикетки» на странице печати показывает их вместо встроенных макетов.\r\n"
                              "Сохранить шаблон в эту папку?")
                   .arg(kTemplateFolder),
               QStringLiteral("Сохранение макета этикетки"), MB_YESNO | MB_ICONQUESTION)
               != mrYes)
        return false;
    QString error;
    if (!SaveLabelTemplate(file, m_layout, error)) {
        CurrentDialogs().ShowMessage(error);
        return false;
    }
    // The starting point moves only after a successful write, so a failed one still leads to the
    // question at closing.
    m_savedText = LabelTemplateText(m_layout);
    return true;
}

bool TLabelDesigner::Save()
{
    return m_fileName.isEmpty() ? SaveAs() : WriteTemplate(m_fileName);
}

bool TLabelDesigner::SaveAs()
{
    const QString folder = m_fileName.isEmpty() ? ProgramFile(kTemplateFolder) : QFileInfo(m_fileName).absolutePath();
    // The folder is created before the dialog so that it can open there; an existing one is left
    // as it is.
    QDir().mkpath(folder);
    QString file = CurrentDialogs().SaveFile(QStringLiteral("Сохранение макета этикетки"), folder, kTemplateFilter,
                                             QFileInfo(m_fileName).fileName());
    if (file.isEmpty())
        return false;
    // Templates are listed by this extension, so it is appended where it is absent: "label"
    // becomes "label.fr3" and "label.txt" becomes "label.txt.fr3", while "A.FR3" stays.
    if (QFileInfo(file).suffix().compare(QLatin1String("fr3"), Qt::CaseInsensitive) != 0)
        file += QStringLiteral(".fr3");
    // The designer changes over to the new file only once it is written; after a refusal or an
    // error Save goes on using the old one.
    if (!WriteTemplate(file))
        return false;
    m_fileName = file;
    setWindowTitle(QStringLiteral("Редактор этикетки - ") + QFileInfo(file).fileName());
    return true;
}
