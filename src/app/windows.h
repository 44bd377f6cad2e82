#pragma once

// The main window. Every other window's single instance is declared beside its
// class; CreateWindows() makes them all in order.
class TMarkirovka;
extern TMarkirovka *Markirovka;
