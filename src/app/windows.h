#pragma once

// The single instance of every window, created by CreateWindows() in order.
class TMarkirovka;
class TSUZ_Form;
class TTokanCRPTForm;
class TAdminForm;
class TDoverForm;

extern TMarkirovka *Markirovka;
extern TSUZ_Form *SUZ_Form;
extern TTokanCRPTForm *TokanCRPTForm;
extern TAdminForm *AdminForm;
extern TDoverForm *DoverForm;
