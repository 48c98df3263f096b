# Vandrel VERSION
#
# Collection: Kinds
#


SET NAMES utf8mb4;

#
# Table structure for table 'vr_banknotes'
#

DROP TABLE IF EXISTS `vr_banknotes`;

CREATE TABLE `vr_banknotes` (
  `BS_ID` int(11) unsigned NOT NULL auto_increment,
  `BS_WIDTH` double default '0',
  `BS_HEIGHT` double default '0',
  `BS_ORIENTATION` int(11) NOT NULL default '0',
  `BS_KRAUSE` mediumtext default NULL,
  `BS_NOMINAL` double default '0',
  `BS_IS_REGIONAL` int(2) unsigned default '0',
  `BS_REGION` mediumtext default NULL,
  `BS_MINT` mediumtext default NULL,
  `BS_MATERIAL` mediumtext default NULL,
  `BS_SERIALNUMBER` mediumtext default NULL,
  `BS_SIGNATORY` mediumtext default NULL,
  `BS_IN_USE` int(2) unsigned default '0',
  `BS_INDEX` int(11) unsigned NOT NULL default '0',
  `BS_COUNTRY` mediumtext default NULL,
  `BS_CURRENCY` mediumtext default NULL,
  `BS_QUALITY` mediumtext default NULL,
  `BS_DONATOR` mediumtext default NULL,
  `BS_STORAGE` mediumtext default NULL,
  `BS_CREATED` date default NULL,
  `BS_INCOME` date default NULL,
  `BS_IS_YEAR` int(2) unsigned default '0',
  `BS_YEAR` int(11) NOT NULL default '0',
  `BS_COMMENTS` mediumtext default NULL,
  `BS_CUSTOM_FIELD1` mediumtext default NULL,
  `BS_CUSTOM_FIELD2` mediumtext default NULL,
  `BS_CUSTOM_FIELD3` mediumtext default NULL,
  `BS_CUSTOM_FIELD4` mediumtext default NULL,
  `BS_CUSTOM_FIELD5` mediumtext default NULL,
  PRIMARY KEY  (`BS_ID`),
  UNIQUE KEY `BS_ID` (`BS_ID`)
) ENGINE=MyISAM DEFAULT CHARSET=utf8mb4;


#
# Dumping data for table 'vr_banknotes'
#

INSERT INTO `vr_banknotes` (`BS_WIDTH`,`BS_HEIGHT`,`BS_ORIENTATION`,`BS_KRAUSE`,`BS_NOMINAL`,`BS_IS_REGIONAL`,`BS_REGION`,`BS_MINT`,`BS_MATERIAL`,`BS_SERIALNUMBER`,`BS_SIGNATORY`,`BS_IN_USE`,`BS_INDEX`,`BS_COUNTRY`,`BS_CURRENCY`,`BS_QUALITY`,`BS_DONATOR`,`BS_STORAGE`,`BS_CREATED`,`BS_INCOME`,`BS_IS_YEAR`,`BS_YEAR`,`BS_COMMENTS`,`BS_CUSTOM_FIELD1`,`BS_CUSTOM_FIELD2`,`BS_CUSTOM_FIELD3`,`BS_CUSTOM_FIELD4`,`BS_CUSTOM_FIELD5`) VALUES(120.50,60,7,"P-12",0.50,0,NULL,NULL,NULL,"AB \"123\"","Smith",1,1,"Peru",NULL,"VF",NULL,"Box; 3","2020-01-31","2021-03-04",1,-50,"{\\rtf1\\deftab708\\pard\\plain }",NULL,NULL,NULL,NULL,NULL);
INSERT INTO `vr_banknotes` (`BS_WIDTH`,`BS_HEIGHT`,`BS_ORIENTATION`,`BS_KRAUSE`,`BS_NOMINAL`,`BS_IS_REGIONAL`,`BS_REGION`,`BS_MINT`,`BS_MATERIAL`,`BS_SERIALNUMBER`,`BS_SIGNATORY`,`BS_IN_USE`,`BS_INDEX`,`BS_COUNTRY`,`BS_CURRENCY`,`BS_QUALITY`,`BS_DONATOR`,`BS_STORAGE`,`BS_CREATED`,`BS_INCOME`,`BS_IS_YEAR`,`BS_YEAR`,`BS_COMMENTS`,`BS_CUSTOM_FIELD1`,`BS_CUSTOM_FIELD2`,`BS_CUSTOM_FIELD3`,`BS_CUSTOM_FIELD4`,`BS_CUSTOM_FIELD5`) VALUES(0,0,2,NULL,0,0,NULL,NULL,NULL,NULL,NULL,1,2,NULL,NULL,NULL,NULL,NULL,"2022-06-15","2022-06-15",0,0,"{\\rtf1\\deftab708\\pard\\plain }",NULL,NULL,NULL,NULL,NULL);
