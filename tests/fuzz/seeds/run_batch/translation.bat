rem /home/user/site.gvf
C:\models\mf96
if exist site.ucn del site.ucn
if exist mt3d.ucn ren mt3d.ucn site.ucn
ren forward.pth mpath.rsp
"C:\my models\zonebdgt"
:end
