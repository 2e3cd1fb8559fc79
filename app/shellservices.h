#pragma once
// Small services of the shell: the event history's Base64 variant, a recursive folder copy and
// a string split.

#include <QString>
#include <string>
#include <vector>

// Encodes len bytes with the history's alphabet (a fixed permutation of the standard Base64
// characters; no '=' padding; one line feed after the first 72 characters) into out, followed by
// a terminating zero. capacity is the size of out; on success it is set to the characters written
// including the zero and 0 is returned; -1 (nothing written) when capacity is less than
// len / 3 * 4 + 9.
int base64Encode(const unsigned char *in, unsigned len, char *out, unsigned &capacity);

// Decodes len characters (characters outside the alphabet are skipped; a last group of fewer than
// four is dropped) into out. capacity is the size of out; it is set to the bytes written. Returns
// 0, or -1 when the output would exceed capacity (the bytes written so far stay).
int base64Decode(const char *in, int len, unsigned char *out, int &capacity);

// The size an encoding of len bytes needs (the capacity base64Encode asks for).
unsigned base64EncodedCapacity(unsigned len);

// Copies the folder tree source into target (hidden entries are not copied). When target exists
// it is replaced if overwrite is set, else nothing happens. Refuses (false, nothing changed) a
// missing source and a target that is the source, lies inside it or contains it. Returns true
// only when every folder and file was copied.
bool copyFolderTree(const QString &source, const QString &target, bool overwrite);

// The pieces of text between occurrences of delimiter (empty pieces kept); an empty delimiter
// gives no piece, an empty text one empty piece.
std::vector<std::string> splitString(const std::string &delimiter, const std::string &text);
