#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// "О программе": version, product group, the maker's site and support address.
// Created for each use and freed afterwards.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget *parent = nullptr);

    void FormActivate();
    void Label2Click();
    void Label2MouseMove();
    void Label2MouseLeave();
    void lbMailClick();
    void lbMailMouseMove();
    void lbMailMouseLeave();

    QLabel *Label2 = nullptr; // the program's page on the maker's site
    QLabel *lbMail = nullptr; // the maker's support address
    QPushButton *BitBtn1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The program's page on the maker's site and the support address.
QString ProgramPageUrl();
QString SupportMailAddress();

// Creates the about box, shows it modally and frees it.
void ShowAboutBox();
