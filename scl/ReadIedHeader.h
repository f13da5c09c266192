#pragma once
// The quick look at an SCL file when it is added to a project: which IEDs it describes.
#include <string>

// Streams the file and appends, for every element named exactly "IED" (a prefixed name such as
// "scl:IED" is another name), the values of its "type", "name", "desc" and "manufacturer"
// attributes that it has, each followed by ","; after the manufacturer also "ipaddress,". Reading
// stops quietly at a DOCTYPE (the header is then empty) and at malformed XML (the header holds
// what came before). A declared "windows-1252" is read besides the encodings Expat knows.
// Result: "" on success, otherwise the error text (the header is then empty):
//   "Error creating file reader, error is %08.8lx"  the file does not open (errno)
//   "Error creating xml reader, error is %08.8lx"   the parser could not be created (Expat code)
//   "Error setting input for reader, error is %08.8lx"  reading the file failed (errno)
std::string ReadIedHeader(std::string& header, const std::string& path);
