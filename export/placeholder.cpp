// The export layer's Qt sources join this target as they are written.
