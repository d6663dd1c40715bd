#include "community/communitywiring.h"

void wireCommunitySeams()
{
}
