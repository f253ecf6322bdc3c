Two layers, two stress periods: heads for the result-file reader
Four columns, three rows; constant heads at both ends of the top layer
         2         3         4         2         4

         0         1
INTERNAL 1 (FREE) 0
-1 1 1 -1
-1 1 1 -1
-1 1 1 -1
INTERNAL 1 (FREE) 0
1 1 1 1
1 1 1 1
1 0 1 1
    -999.0
INTERNAL 1.0 (FREE) 0
10.5 8.0 8.0 4.25
10.5 8.0 8.0 4.25
10.5 8.0 8.0 4.25
CONSTANT 8.0
      10.0         1       1.0
      20.0         1       1.0
