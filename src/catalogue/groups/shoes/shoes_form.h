#pragma once
#include "catalogue/card_form.h"

// The footwear group's card form ("ОБУВНЫЕ ТОВАРЫ"). Its three material boxes offer every
// material stored in `ShoesMatter.ini`; group 6403 lists no codes and offers the TN VED
// picker instead.
class TNC_shoes_frm : public CardForm
{
    Q_OBJECT
public:
    explicit TNC_shoes_frm(PageContext *context = nullptr, QWidget *parent = nullptr);

    // The engine's show, then the stored materials into the three boxes.
    void FormShow() override;
    // The engine's group set-up with the group's default kind; 6403 shows the picker's button.
    // The category stays as it was.
    void ApplyTnvedGroup(int heading) override;
    // "Добавить в таблицу": the three materials stored first (an unwritable file ends it
    // there), then the engine's adding.
    void sbSaveGtinClick();
    // A listed card read into the editor by its double click (or "Просмотр"), then its
    // materials stored.
    void sgNKDblClick();
    // The one card's answer shown: its materials stored before the status wait; false (no
    // wait) when the file can't be written.
    bool OneCardAnswerShown() override;

    // "Я не знаю ТН ВЭД ЕАЭС (подбор по параметрам)": the picker, modally; its code into edTNVED.
    void sbPodborTNVEDClick();
    // The three material texts stored, the boxes' lists read again; false (the lists as they
    // were) when the file can't be written, after its error was shown.
    bool LoadShoeMaterials();

private:
    void FillMaterialBoxes();
};
