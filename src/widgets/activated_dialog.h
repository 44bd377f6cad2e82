#pragma once
#include "widgets/activation_watch.h"

#include <QDialog>

// A dialog with the windows' life handlers: FormShow and then FormActivate when the
// program shows it (not when the platform shows it again), and FormActivate each time the
// user returns to it while it is visible. Shown (modally) it counts as active at once, so
// one showing activates once however the platform's activation follows.
class ActivatedDialog : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;

    virtual void FormShow() { }
    virtual void FormActivate() { }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    ActivationWatch m_activation;
};
