[General]
Input type=12097
Name of namefile=modpath.in
Output mode=2
Compute budget=0
Cell-by-cell check=0
Summarize final data=1

[Relative time]
Time=0.5
Stress period=2
Time step=3

[Stop at time]

[Flow terms]
File type=1
Name=site.cbf

[Sinks]
How=3
Discharge percent=0.05

[Start location]
Forward from=1
Forward name=forward.in
Backward from=1
Backward name=backward.in

