# A courier brings the third piece.
arrive   FsmStoryStart
heads    FsmDialogList roleL1=NPC1 headL1Name=Happy roleR1=NPC4 headR1Name=Normal
parcel   FsmDialog dialogTxt=story_f13_1 speekPos=Right1 role=NPC4 headName=Normal
  FsmPlaySound music=sound_coin delay=0.4
thanks   FsmDialog dialogTxt=story_f13_2 speekPos=Left1 role=NPC1 headName=Happy
home     FsmDialog dialogTxt=story_f13_3 speekPos=Right1 role=NPC4 headName=Happy
close    FsmDialogClose
done     FsmStoryFinish
