#pragma once
#include <QWidget>

class QToolButton;
class StringGrid;

// The main window's page "Наборы" (tsNabor): the set codes and their composition.
class SetsPage : public QWidget
{
    Q_OBJECT
public:
    explicit SetsPage(QWidget *parent = nullptr);

    StringGrid *sgNabor = nullptr;
    QToolButton *sbNaborCode = nullptr;
    QToolButton *sbCreateNabor = nullptr;
};
