// The windows layer's sources join this target as they are written.
