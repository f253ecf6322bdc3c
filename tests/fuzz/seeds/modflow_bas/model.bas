Full import
two layers, every package
         2         3         4         1         4
 11 12 13 14 15  0 17 18 19  0  0 22  0  0  0 47  0  0  0 51
         0         0
         0         1
         0         1
    -999.0
         0      30.0
         0      30.0
     100.0         1       1.0
