#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;

// The EDO document viewer: one УПД read from its XML, shown read-only.
class Tfrm_EDO : public QDialog
{
    Q_OBJECT
public:
    explicit Tfrm_EDO(QWidget *parent = nullptr);

    // Loads the УПД's XML text (cp1251 already decoded) into the viewer.
    void ReadEDOString(const QString &text);

    // The EDO lite id of the document shown; empty for one read from elsewhere.
    QLineEdit *edEDO_id = nullptr;
};
