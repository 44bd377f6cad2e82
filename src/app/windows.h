#pragma once

// The single instance of every window, created by CreateWindows() in order.
class TMarkirovka;
class TSUZ_Form;

extern TMarkirovka *Markirovka;
extern TSUZ_Form *SUZ_Form;
