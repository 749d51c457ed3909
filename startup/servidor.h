#pragma once
// The bare server name of a server text "[name/]server[:port]".
#include <string>

namespace kes {

// The part after the first "/" (the whole text without one), cut before its first ":";
// untrimmed. "SRV1/SRV2:1433" gives "SRV2", "SRV\INST:1433" gives "SRV\INST".
std::string ServidorSinPuerto(const std::string& servidor);

}  // namespace kes
