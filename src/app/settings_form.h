#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;

// The application settings: the resolution PDF pages are read at
// ([Application] PdfDpi) and printing labels without waiting for the whole
// job ([Application] Progress). Created for each use and freed afterwards.
class TSettingsForm : public QDialog
{
    Q_OBJECT
public:
    explicit TSettingsForm(QWidget *parent = nullptr);

    void FormActivate();
    void sbSaveClick();
    void csCloseClick();
    // Key filter of cbPdfDpi: true when the key is taken away.
    bool cbPdfDpiKeyPress(QKeyEvent *event);

    QComboBox *cbPdfDpi = nullptr;
    QCheckBox *cbPrintProgress = nullptr;
    QPushButton *sbSave = nullptr;
    QPushButton *csClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Creates the settings window, shows it modally and frees it.
void ShowSettingsForm();
