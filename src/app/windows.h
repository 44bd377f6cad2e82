#pragma once

// The single instance of every window, created by CreateWindows() in order.
class TMarkirovka;

extern TMarkirovka *Markirovka;
