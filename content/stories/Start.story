# The first story: a newcomer finds the dark hall, and is sent off to a first level.
arrive   FsmStoryStart
  FsmPlayMusic music=sound_inmap
heads    FsmDialogList roleL1=NPC1 headL1Name=Normal roleR1=NPC2 headR1Name=Happy
welcome  FsmDialog dialogTxt=story_start_1 speekPos=Right1 role=NPC2 headName=Happy
dark     FsmDialog dialogTxt=story_start_2 speekPos=Left1 role=NPC1 headName=Normal
light    FsmDialog dialogTxt=story_start_3 speekPos=Right1 role=NPC2 headName=Normal
close    FsmDialogClose
play     FsmGotoGame
done     FsmStoryFinish
