C:\FILES\UTIL 10 PC_UTIL_-_Utilities
D:\AMI  5 AMI_GAMES_-_Games
C:\ 10 PC_DOCS_-_Docs
E:\SEHR\LANGER\PFAD\MIT\VIELEN\EBENEN\BIS\ZUM\ENDE\DES\FELDES\X7890123  DATEN_éôö_LANG5_-_GrÅ·_Gott_aus_MÅnchen:_épfel,_NÅsse_und_BÑume,_pa·t_nicht!!!
E:\X 0 NO_GROUP_-_
F:\OVR 92 ovr_all_-_Every_override
G:\ 0 LONGGRP_-_In_the_long_group
C:\DUP 10 PC_DUP_-_The_second_PCFILES
