// The settings file code joins this target as it is written.
