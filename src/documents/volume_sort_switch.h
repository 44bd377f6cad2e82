#pragma once

class TMarkirovka;

// The two linked boxes that switch volume-sort accounting on and off: cbOSU on the shipment
// page and cboxOSU on the withdrawal page. Each ticks or unticks the other (a box already in
// that state is left alone, so the pair never loops) and shows the grid pOSU while it is on.
void cbOSUClick(TMarkirovka &m);
void cboxOSUClick(TMarkirovka &m);

// Connects the two boxes, the grid's tools and "Преобразовать для ОСУ" to the main window.
void ConnectVolumeSort(TMarkirovka &m);
