#pragma once

// The single instance of every window, created by CreateWindows() in order.
class TMarkirovka;
class TSUZ_Form;
class TTokanCRPTForm;
class TInfoKM;
class TAdminForm;
class TfrmSchet;
class TEANForm;
class TOptionSUZform;
class TDoverForm;
class TFastPdfForm;
class TModFrm;
class TfrmDrop;
class TDiapazon_frm;
class TfrmSkan;
class TConvertForm;
class TAndroidFRM;
class TEDO_OutForm;
class TditTableEDOfrm;
class TfrmDoc_info;
class Tfrm_EDO;
class TCrpt_Form;

extern TMarkirovka *Markirovka;
extern TSUZ_Form *SUZ_Form;
extern TTokanCRPTForm *TokanCRPTForm;
extern TInfoKM *InfoKM;
extern TAdminForm *AdminForm;
extern TfrmSchet *frmSchet;
extern TEANForm *EANForm;
extern TOptionSUZform *OptionSUZform;
extern TDoverForm *DoverForm;
extern TFastPdfForm *FastPdfForm;
extern TModFrm *ModFrm;
extern TfrmDrop *frmDrop;
extern TDiapazon_frm *Diapazon_frm;
extern TfrmSkan *frmSkan;
extern TConvertForm *ConvertForm;
extern TAndroidFRM *AndroidFRM;
extern TEDO_OutForm *EDO_OutForm;
extern TditTableEDOfrm *ditTableEDOfrm;
extern TfrmDoc_info *frmDoc_info;
extern Tfrm_EDO *frm_EDO;
extern TCrpt_Form *Crpt_Form;
