// The VST2 preset and bank file structures, written from their public byte layout.
//
// JUCE's VST3 client, when its plug-in replaces a VST2 plug-in, stores its component state as an
// opaque-chunk bank: seven 32-bit big-endian header fields, 128 reserved bytes, then the chunk size
// and the chunk, so 160 bytes precede the chunk. JUCE includes this inside `namespace Vst2`.
#pragma once

// Self-contained: JUCE may include it without the rest of the VST2 interface.
typedef int fxInt32;
static_assert (sizeof (fxInt32) == 4, "the file structures use 32-bit fields");

enum
{
    kaverFxProgramNameLength = 28,
    kaverFxReservedBytes = 128
};

struct fxProgram
{
    fxInt32 chunkMagic;   // 'CcnK'
    fxInt32 byteSize;     // size of this structure after byteSize, chunk included
    fxInt32 fxMagic;      // 'FxCk' for parameters, 'FPCh' for an opaque chunk
    fxInt32 version;
    fxInt32 fxID;         // the plug-in's unique identifier
    fxInt32 fxVersion;
    fxInt32 numParams;
    char prgName[kaverFxProgramNameLength];

    union
    {
        float params[1];

        struct
        {
            fxInt32 size;
            char chunk[1];
        } data;
    } content;
};

struct fxBank
{
    fxInt32 chunkMagic;   // 'CcnK'
    fxInt32 byteSize;     // size of this structure after byteSize, chunk included
    fxInt32 fxMagic;      // 'FxBk' for programs, 'FBCh' for an opaque chunk
    fxInt32 version;
    fxInt32 fxID;         // the plug-in's unique identifier
    fxInt32 fxVersion;
    fxInt32 numPrograms;
    char future[kaverFxReservedBytes];

    union
    {
        fxProgram programs[1];

        struct
        {
            fxInt32 size;
            char chunk[1];
        } data;
    } content;
};
