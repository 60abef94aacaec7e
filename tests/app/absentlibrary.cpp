// Returns a fixed number to BrokenPlatformPlugin::answer(), whose call makes the plugin depend on
// this definition.
int absentLibraryAnswer()
{
    return 42;
}
