#pragma once
// A card row of each of these groups that its table sends as it stands, by column: the tests of
// the group's feeds and of its form start from it and change the cells they look at.
#include <utility>
#include <vector>

// Cells of a card row by column; the others empty.
using GroupRowCells = std::vector<std::pair<int, const char *>>;

// A bicycle of group 8712, a unit card with its category and GTIN.
inline const GroupRowCells kSampleBicycleRow{
    {0, "8712"},
    {1, "Велосипед bmx Stels"},
    {2, "Stels"},
    {3, "Артикул"},
    {4, "A-1"},
    {5, "ВЕЛОСИПЕД BMX"},
    {6, "2024"},
    {7, "20"},
    {8, "дюйм"},
    {9, "АЛЮМИНИЙ"},
    {10, "ДИСКОВАЯ"},
    {11, "Все оси"},
    {12, "ЖЕСТКАЯ"},
    {13, "2.1"},
    {14, "дюйм"},
    {15, "Передняя ось"},
    {16, "20"},
    {17, "мм"},
    {18, "Задняя ось"},
    {22, "12"},
    {23, "8712003000"},
    {24, "Единица товара"},
    {25, "Велосипеды BMX"},
    {26, "4600000000107"},
    {39, "ПРУЖИННЫЙ"},
};

// A mink half-coat, a unit card with its category and GTIN.
inline const GroupRowCells kSampleFurRow{
    {0, "4303"},
    {1, "Полушубок женский, цвет черный, размер 48, артикул A1"},
    {2, "Север"},
    {3, "Артикул"},
    {4, "A1"},
    {5, "ПОЛУШУБОК"},
    {6, "ЧЕРНЫЙ"},
    {7, "ЖЕНСКИЙ"},
    {8, "РОССИЯ"},
    {9, "48"},
    {10, "Натуральный мех"},
    {11, "4303109010"},
    {12, "НОРКА"},
    {13, "НЕТ"},
    {14, "4600000000107"},
    {15, "Единица товара"},
    {16, "RU"},
    {17, "Одежда и принадлежности из натурального меха"},
};

// A face mask, a unit card with its registration, category and GTIN.
inline const GroupRowCells kSampleMedicalRow{
    {0, "3926"},
    {1, "Маска лицевая Медтекс"},
    {2, "Медтекс"},
    {3, "МАСКА ЛИЦЕВАЯ"},
    {4, "50"},
    {5, "шт."},
    {6, "СРОК ГОДНОСТИ"},
    {7, "3"},
    {8, "г; лет"},
    {9, "РЗН 2015/3359:::Маска"},
    {10, "ДА"},
    {11, "Полипропилен"},
    {12, "M"},
    {13, "RU"},
    {20, "3926200000"},
    {21, "4600000000107"},
    {22, "Единица товара"},
    {23, "Маски лицевые для защиты дыхательных путей"},
};

// An eau de parfum, a unit card with its GTIN.
inline const GroupRowCells kSamplePerfumeRow{
    {0, "3303"},
    {1, "Парфюмерная вода Aqua, объем 50 мл"},
    {2, "Aqua"},
    {3, "мл"},
    {4, "50"},
    {5, "ФЛАКОН"},
    {6, "СТЕКЛО"},
    {7, "ПАРФЮМЕРНАЯ ВОДА"},
    {8, "3303009000"},
    {9, "ТР ТС 009/2011 \"О безопасности парфюмерно-косметической продукции\""},
    {11, "4600000000107"},
    {12, "Единица товара"},
};

// A skin gel on alcohol, a unit card with its GTIN.
inline const GroupRowCells kSampleAntisepticRow{
    {0, "3304"},
    {1, "Гель Поляна, объем 50 мл"},
    {2, "Поляна"},
    {3, "50"},
    {4, "мл"},
    {5, "ГЕЛЬ"},
    {6, "АНТИСЕПТИК ДЛЯ КОЖИ"},
    {7, "ДА"},
    {8, "ПО ОБЪЕМУ"},
    {9, "ЭТИЛОВЫЙ СПИРТ (ЭТАНОЛ)"},
    {10, "70"},
    {12, "3304990000"},
    {14, "4600000000107"},
    {15, "Единица товара"},
};
