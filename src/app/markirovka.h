#pragma once
#include <QMainWindow>

class TMarkirovka : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMarkirovka(QWidget *parent = nullptr);
    ~TMarkirovka() override;
    void ShowAsMainForm();
};
