// The Qt-free export code joins this target as it is written.
