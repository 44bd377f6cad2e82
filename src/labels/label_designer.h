#pragma once
#include "labels/core/label_layout.h"

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <deque>
#include <vector>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class LabelPrintPage;

namespace labels {
class DesignItem;
class LabelPrinting;

// Lists `Шаблоны\*.fr3` of the program's folder into the layout list cbRazm at each
// activation of the main window; sets FileTemplates.
void ListLabelTemplates(LabelPrintPage &page);
} // namespace labels

// The label designer: one label of a layout drawn in mm with zoom, its objects placed,
// selected (click; Ctrl or Shift adds, a rubber band selects several), moved together
// (mouse or arrow keys; Shift+arrows resize) and deleted, the properties of the current
// one edited in a panel, a preview painted with the values of the table's current row,
// the last changes undone (Ctrl+Z), and the layout saved as a template file. Edits go
// straight into the layout it was opened on, so a built-in layout keeps them in memory
// until the program ends. Closing with unsaved changes asks whether to save them.
class TLabelDesigner : public QDialog
{
public:
    // layoutIndex: the index of the layout list the values answer as (kUserLayoutIndex
    // for a template); fileName: the template file "Сохранить" writes (empty for a
    // built-in layout: "Сохранить" then asks for a file like "Сохранить как").
    TLabelDesigner(labels::LabelPrinting &printing, labels::LabelLayout &layout, int layoutIndex,
                   const QString &fileName, QWidget *parent = nullptr);
    ~TLabelDesigner() override;

    const QString &FileName() const { return m_fileName; }
    // The object whose properties the panel shows, -1 when none; it is one of Selected().
    int Current() const { return m_current; }
    // The indices of the selected objects, in layout order.
    std::vector<int> Selected() const;
    // Selects that one object only (-1: none).
    void Select(int index);
    // Whether the layout differs from the file as last loaded or saved.
    bool Modified() const;

    // Tool bar.
    QToolButton *btnAddText = nullptr;
    QToolButton *btnAddDataMatrix = nullptr;
    QToolButton *btnAddEan13 = nullptr;
    QToolButton *btnAddCode39 = nullptr;
    QToolButton *btnAddPicture = nullptr;
    QToolButton *btnAddLine = nullptr;
    QToolButton *btnAddFrame = nullptr;
    QToolButton *btnDelete = nullptr;
    QToolButton *btnUndo = nullptr;
    QToolButton *btnSave = nullptr;
    QToolButton *btnSaveAs = nullptr;
    QComboBox *cbZoom = nullptr;
    // The label.
    QGraphicsView *gvLabel = nullptr;
    QListWidget *lbObjects = nullptr;
    // The page.
    QDoubleSpinBox *edPageWidth = nullptr;
    QDoubleSpinBox *edPageHeight = nullptr;
    // The selected object.
    QLineEdit *edName = nullptr;
    QDoubleSpinBox *edX = nullptr;
    QDoubleSpinBox *edY = nullptr;
    QDoubleSpinBox *edWidth = nullptr;
    QDoubleSpinBox *edHeight = nullptr;
    QPlainTextEdit *edText = nullptr;
    // DataMatrix and bar code: what they encode, empty for the label's code.
    QLineEdit *edData = nullptr;
    QComboBox *cbVariable = nullptr;
    QPushButton *btnInsertVariable = nullptr;
    QComboBox *cbFontFamily = nullptr;
    QDoubleSpinBox *edFontSize = nullptr;
    QCheckBox *cbBold = nullptr;
    QComboBox *cbAlignH = nullptr;
    QComboBox *cbAlignV = nullptr;
    QComboBox *cbRotation = nullptr;
    QCheckBox *cbPrintable = nullptr;
    QComboBox *cbBarCodeKind = nullptr;
    QComboBox *cbPicture = nullptr;
    QDoubleSpinBox *edLineWidth = nullptr;
    // The label as it prints with the current row's values.
    QLabel *imgPreview = nullptr;
    QPushButton *btnClose = nullptr;

    // Handlers, also reached by the buttons.
    void AddObject(labels::ObjectKind kind, labels::BarCodeKind barCode = labels::BarCodeKind::Ean13);
    void AddPicture();
    void DeleteObject();
    bool Save();
    bool SaveAs();
    // Moves the selected objects by (dx, dy) mm, or resizes them when `resize`.
    void Nudge(qreal dx, qreal dy, bool resize);
    // Takes back the last change.
    void Undo();

    // Escape, the close button and "Закрыть": unsaved changes are offered for saving first.
    void done(int result) override;

private:
    friend class labels::DesignItem;
    // The layout and its selection before a change.
    struct Step {
        labels::LabelLayout layout;
        std::vector<int> selected;
        int current = -1;
    };

    void BuildUi();
    void Rebuild();
    void SelectObjects(const std::vector<int> &indices, int current);
    void SelectionChanged();
    void ListSelectionChanged();
    void ShowSelection();
    void FillProperties();
    // Called before each change. Changes from the same source on the same object in a row
    // (typing into a field, one mouse drag) make one step; a null source never joins.
    void Remember(const void *source = nullptr, int object = -1);
    void PropertyEdited(const QObject *source);
    void PageEdited(const QObject *source);
    void RefreshObject(int index);
    void RefreshPreview();
    void ApplyZoom();
    void ObjectGeometryChanged(int index, const QRectF &rect);
    QString UniqueName(const QString &stem, int from) const;
    bool WriteTemplate(const QString &file);
    bool eventFilter(QObject *watched, QEvent *event) override;

    labels::LabelPrinting &m_printing;
    labels::LabelLayout &m_layout;
    int m_layoutIndex;
    QString m_fileName;
    int m_current = -1;
    bool m_filling = false;
    QGraphicsScene *m_scene = nullptr;
    std::vector<labels::DesignItem *> m_items;
    std::deque<Step> m_undo;
    const void *m_stepSource = nullptr;
    int m_stepObject = -1;
    // Counts mouse presses on objects: the changes of one drag are one step.
    int m_gesture = 0;
    QByteArray m_savedText;
};
