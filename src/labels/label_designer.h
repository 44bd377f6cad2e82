#pragma once
#include "labels/label_layout.h"

#include <QDialog>
#include <QString>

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
class TMarkirovka;

namespace labels {
class DesignItem;

// Lists `Шаблоны\*.fr3` of the program's folder into the layout list cbRazm at each
// activation of the main window; sets FileTemplates.
void ListLabelTemplates(TMarkirovka &window);
} // namespace labels

// The label designer: one label of a layout drawn in mm with zoom, its objects placed,
// moved (mouse or arrow keys; Shift+arrows resize) and deleted, their properties
// edited in a panel, a preview painted with the values of the table's current row,
// and the layout saved as a template file. Edits go straight into the layout it was
// opened on, so a built-in layout keeps them in memory until the program ends.
class TLabelDesigner : public QDialog
{
public:
    // layoutIndex: the index of the layout list the values answer as (kUserLayoutIndex
    // for a template); fileName: the template file "Сохранить" writes (empty for a
    // built-in layout: "Сохранить" then asks for a file like "Сохранить как").
    TLabelDesigner(TMarkirovka &window, labels::LabelLayout &layout, int layoutIndex, const QString &fileName,
                   QWidget *parent = nullptr);
    ~TLabelDesigner() override;

    const QString &FileName() const { return m_fileName; }
    // The selected object's index in the layout, -1 when none.
    int Current() const { return m_current; }
    void Select(int index);

    // Tool bar.
    QToolButton *btnAddText = nullptr;
    QToolButton *btnAddDataMatrix = nullptr;
    QToolButton *btnAddEan13 = nullptr;
    QToolButton *btnAddCode39 = nullptr;
    QToolButton *btnAddPicture = nullptr;
    QToolButton *btnAddLine = nullptr;
    QToolButton *btnAddFrame = nullptr;
    QToolButton *btnDelete = nullptr;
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
    // Moves the selected object by (dx, dy) mm, or resizes it when `resize`.
    void Nudge(qreal dx, qreal dy, bool resize);

private:
    friend class labels::DesignItem;
    void BuildUi();
    void Rebuild();
    void FillProperties();
    void PropertyEdited();
    void PageEdited();
    void RefreshObject(int index);
    void RefreshPreview();
    void ApplyZoom();
    void ObjectGeometryChanged(int index, const QRectF &rect);
    QString UniqueName(const QString &stem, int from) const;
    bool eventFilter(QObject *watched, QEvent *event) override;

    TMarkirovka &m_window;
    labels::LabelLayout &m_layout;
    int m_layoutIndex;
    QString m_fileName;
    int m_current = -1;
    bool m_filling = false;
    QGraphicsScene *m_scene = nullptr;
    std::vector<labels::DesignItem *> m_items;
};
