# After the second piece, the player picks which corner to furnish next.
arrive   FsmStoryStart
focus    FsmFocusFurnitureStart furnitureId=2
praise   FsmDialog dialogTxt=story_f12_1 speekPos=Left1 role=NPC3 headName=Happy
choose   FsmChooseRouteStart type=Furniture routes=story_f12_route1:3,story_f12_route2:4
chosen   FsmChooseRouteEnd
back     FsmFocusFurnitureEnd
close    FsmDialogClose
done     FsmStoryFinish
