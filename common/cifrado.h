#pragma once
// Enciphering of stored credentials: authenticated secret-key encryption with a key kept
// in the user's configuration folder (created on first use, readable by the owner only).
//
// The enciphered text is "K1." followed by base64url (no padding) of nonce and cipher text:
// no commas, quotes, blanks or line breaks, so it fits a comma-separated or INI field.
#include <string>
#include <string_view>

namespace kes {

// Enciphers a text; "" stays "". Raises Error 75 when the key cannot be read or created.
std::string Cifrar(std::string_view texto);
// The text that Cifrar enciphered with this key; "" stays "". A text that this key did not
// encipher (altered, another key, plain text) gives "" and an error line in the log.
std::string Descifrar(std::string_view texto);

// Full path of the key file.
std::string ArchivoClave();

}  // namespace kes
