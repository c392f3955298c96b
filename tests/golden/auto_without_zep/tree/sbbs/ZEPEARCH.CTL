C:\OLD 5 OLD_CTL
E:\NEW 10 PC_NEW_-_New_stuff
E:\X 0 X_NOGROUP_-_Lost
C:\  5 AMI_NEW_-_Amiga_news
E:\SEHR\LANGER\PFAD\MIT\VIELEN\EBENEN\BIS\ZUM\ENDE\DES\FELDES\X7890123  DATEN_éôö_LANG5_-_GrÅ·_Gott_aus_MÅnchen:_épfel,_NÅsse_und_BÑume,_pa·t_nicht!!!
H:\NOSUCH 0 NOSUCH_GRP_-_No_such_group
C:\FILES\UTIL 10 PC_UTIL_-_Utilities
F:\OVR 10 ovr_all_-_Every_override
