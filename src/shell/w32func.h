// File size helper.
#pragma once

int p_GetFileSize(const char* name); // bytes (low 32 bits), -1 for none or a missing file
